// SPDX-License-Identifier: GPL-3.0-or-later
// Result codes of the mixing device and their texts. The numbers are DirectSound's published
// HRESULTs, so a code in an error message means what a reader of that interface expects.
#pragma once

#include <QString>
#include <cstdint>

using TDSResult = std::int32_t;

inline constexpr TDSResult DS_OK = 0;
inline constexpr TDSResult DSERR_ALLOCATED = static_cast<TDSResult>(0x8878000AU);
inline constexpr TDSResult DSERR_CONTROLUNAVAIL = static_cast<TDSResult>(0x8878001EU);
inline constexpr TDSResult DSERR_INVALIDPARAM = static_cast<TDSResult>(0x80070057U);
inline constexpr TDSResult DSERR_INVALIDCALL = static_cast<TDSResult>(0x88780032U);
inline constexpr TDSResult DSERR_GENERIC = static_cast<TDSResult>(0x80004005U);
inline constexpr TDSResult DSERR_PRIOLEVELNEEDED = static_cast<TDSResult>(0x88780046U);
inline constexpr TDSResult DSERR_OUTOFMEMORY = static_cast<TDSResult>(0x8007000EU);
inline constexpr TDSResult DSERR_BADFORMAT = static_cast<TDSResult>(0x88780064U);
inline constexpr TDSResult DSERR_UNSUPPORTED = static_cast<TDSResult>(0x80004001U);
inline constexpr TDSResult DSERR_NODRIVER = static_cast<TDSResult>(0x88780078U);
inline constexpr TDSResult DSERR_ALREADYINITIALIZED = static_cast<TDSResult>(0x88780082U);
inline constexpr TDSResult DSERR_NOAGGREGATION = static_cast<TDSResult>(0x80040110U);
inline constexpr TDSResult DSERR_BUFFERLOST = static_cast<TDSResult>(0x88780096U);
inline constexpr TDSResult DSERR_OTHERAPPHASPRIO = static_cast<TDSResult>(0x887800A0U);
inline constexpr TDSResult DSERR_UNINITIALIZED = static_cast<TDSResult>(0x887800AAU);

// The text shown for a result code; "Unknown error" for codes not listed above.
QString DSResultText(TDSResult code);
