// SPDX-License-Identifier: GPL-3.0-or-later
// The 10-byte x87 extended-precision float of the save files (64-bit mantissa with an
// explicit integer bit, 15-bit exponent biased by 16383, sign bit), little-endian.
// The conversion is done field by field so it is right whatever long double is on the CPU.
#pragma once

#include <array>
#include <cstdint>

using TExtendedBytes = std::array<std::uint8_t, 10>;

TExtendedBytes ExtendedToBytes(long double value);
long double BytesToExtended(const TExtendedBytes& bytes);
