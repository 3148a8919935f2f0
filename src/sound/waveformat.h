// SPDX-License-Identifier: GPL-3.0-or-later
// The format record of a wave file as the reader keeps it and the mixer takes it: the 18 bytes
// of a WAVEFORMATEX, without the extra format bytes.
#pragma once

#include <cstdint>

struct TWaveFormat {
    std::uint16_t FormatTag = 0; // 1 = PCM
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t ExtraSize = 0;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;
