// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/extended.h"

#include <cmath>
#include <limits>

namespace {

// The denormal shift works out to 16383 - 1 + 63 = 16445.
constexpr int kBias = 16383;
constexpr int kMantissaBits = 64;
// A denormal's value is mantissa * 2^(1 - bias - 63).
constexpr int kDenormalShift = kBias - 1 + kMantissaBits - 1;

} // namespace

// frexp gives a fraction in [0.5, 1), so its top bit lands on the explicit integer bit of the
// 64-bit mantissa, and e - 1 is the unbiased exponent. For 1.0: fraction 0.5 and e = 1, so the
// biased exponent is 16383 (0x3FFF) and the mantissa is 2^63. Zero leaves both fields at 0, and
// signbit keeps the sign of -0.0.
TExtendedBytes ExtendedToBytes(long double value) {
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);

    // For NaN both the integer bit and the top fraction bit are set; infinity has the integer bit
    // alone. The NaN payload is not kept.
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (magnitude != 0.0L) {
        int e = 0;
        const long double fraction = std::frexp(magnitude, &e); // magnitude = fraction * 2^e
        const int biased = e - 1 + kBias;
        // A magnitude beyond the format's range is written as infinity rather than being wrapped
        // into the exponent field.
        if (biased >= 0x7FFF) {
            exponent = 0x7FFF;
            mantissa = 0x8000000000000000ULL;
        } else if (biased <= 0) {
            // A value too small for a normal exponent is stored with exponent 0. Its mantissa is
            // the magnitude times 2^16445, with the fraction cut off.
            mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, kDenormalShift));
        } else {
            exponent = static_cast<std::uint16_t>(biased);
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
        }
    }

    // Little-endian layout: mantissa bytes 0..7 run low to high, then the exponent, whose byte 9
    // carries the sign in its top bit.
    TExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    }
    const std::uint16_t top = static_cast<std::uint16_t>(exponent | (negative ? 0x8000 : 0));
    bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

// Rebuilds the mantissa from byte 7 down to byte 0, so byte 0 ends up as the lowest eight bits.
long double BytesToExtended(const TExtendedBytes& bytes) {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) {
        mantissa = (mantissa << 8) | bytes[static_cast<std::size_t>(i)];
    }
    const int top = bytes[8] | (bytes[9] << 8);
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & 0x7FFF;

    long double value = 0.0L;
    if (exponent == 0x7FFF) {
        // Shifting out the integer bit means any mantissa whose 63 fraction bits are zero reads as
        // infinity, whether the integer bit is set or not.
        value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                     : std::numeric_limits<long double>::quiet_NaN();
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(mantissa), -kDenormalShift);
    } else {
        // The value is mantissa × 2^(exponent − 16383 − 63). For example, 0x3FFF with mantissa
        // 2^63 gives 2^63 × 2^-63 = 1.0.
        value =
            std::ldexp(static_cast<long double>(mantissa), exponent - kBias - (kMantissaBits - 1));
    }
    // The sign is applied last, so an all-zero field with the sign bit set comes back as -0.0.
    return negative ? -value : value;
}
