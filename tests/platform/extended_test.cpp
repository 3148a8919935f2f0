// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/extended.h"
#include "platform/rounding.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

// The ten bytes run little-endian: eight mantissa bytes with the integer bit held explicitly (0x80
// in the eighth), then a 15-bit exponent biased by 16383 with the sign bit on top. 1.0 has
// exponent 0x3FFF; -2.0 has 0x4000 plus the sign, giving 0x00 0xC0; zero is all zero bytes.
TEST(Extended, KnownEncodings) {
    const TExtendedBytes one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(ExtendedToBytes(1.0L), one);
    const TExtendedBytes minusTwo = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0};
    EXPECT_EQ(ExtendedToBytes(-2.0L), minusTwo);
    EXPECT_EQ(ExtendedToBytes(0.0L), TExtendedBytes{});
    EXPECT_EQ(BytesToExtended(one), 1.0L);
}

TEST(Extended, ValuesSurviveBitForBit) {
    const long double values[] = {0.1L,
                                  -0.0L,
                                  1.0L / 3.0L,
                                  1234567.891L,
                                  std::numeric_limits<long double>::max(),
                                  std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  std::numeric_limits<long double>::infinity(),
                                  73.99999999999999999L};
    for (long double v : values) {
        const long double back = BytesToExtended(ExtendedToBytes(v));
        // Only ten bytes are compared because a long double may be padded to 12 or 16 bytes whose
        // tail need not match.
        EXPECT_EQ(std::memcmp(&back, &v, 10), 0) << static_cast<double>(v);
    }
    // A NaN only has to stay a NaN, so it is checked apart from the bit-for-bit list.
    EXPECT_TRUE(std::isnan(BytesToExtended(ExtendedToBytes(std::nanl("")))));
}

// Ties go to the even integer (2.5 gives 2, -1.5 gives -2). 2^63 − 0.5 is a tie whose even
// neighbour 2^63 lies one past INT64_MAX, so it is held at INT64_MAX.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        long double x;
        std::int64_t rounded;
    } cases[] = {{0.5L, 0},
                 {1.5L, 2},
                 {2.5L, 2},
                 {-0.5L, 0},
                 {-1.5L, -2},
                 {2.4999L, 2},
                 {2.51L, 3},
                 // Beyond the range, and NaN: held at the ends, and 0.
                 {1.0e30L, INT64_MAX},
                 {0x1p63L - 0.5L, INT64_MAX},
                 {-1.0e30L, INT64_MIN},
                 {std::numeric_limits<long double>::infinity(), INT64_MAX},
                 {-std::numeric_limits<long double>::infinity(), INT64_MIN},
                 {std::nanl(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << static_cast<double>(c.x);
    }
}
