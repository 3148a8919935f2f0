// SPDX-License-Identifier: GPL-3.0-or-later
// The description a buffer is created from, and the capability, status and level values.
#pragma once

#include "sound/waveformat.h"

#include <cstdint>

struct TDSBufferDesc {
    std::uint32_t Size = 20;
    std::uint32_t Flags = 0;
    std::uint32_t BufferBytes = 0;
    std::uint32_t Reserved = 0;
    const TWaveFormat* Format = nullptr; // nullptr for the primary buffer
};

inline constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr std::uint32_t DSBCAPS_STATIC = 0x00000002;
inline constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr std::uint32_t DSBCAPS_STICKYFOCUS = 0x00004000;

inline constexpr std::uint32_t DSBSTATUS_PLAYING = 0x00000001;
inline constexpr std::uint32_t DSBSTATUS_BUFFERLOST = 0x00000002;
inline constexpr std::uint32_t DSBSTATUS_LOOPING = 0x00000004;

inline constexpr std::int32_t DSSCL_NORMAL = 1;
inline constexpr std::int32_t DSSCL_PRIORITY = 2;
inline constexpr std::int32_t DSSCL_EXCLUSIVE = 3;
inline constexpr std::int32_t DSSCL_WRITEPRIMARY = 4;

inline constexpr std::int32_t DSBVOLUME_MIN = -10000;
inline constexpr std::int32_t DSBVOLUME_MAX = 0;
