// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <array>
#include <gtest/gtest.h>

TEST(Random, DrawsStayInRangeAndSmallRangesGiveZero) {
    RandSeed(1);
    // A range of 0, 1 or below gives 0 instead of failing.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(1), 0);
    EXPECT_EQ(Random(-5), 0);
    std::array<int, 7> seen{};
    // 7000 draws over 7 values should put about 1000 in each, within 150.
    for (int i = 0; i < 7000; ++i) {
        const int r = Random(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        ++seen[static_cast<std::size_t>(r)];
    }
    for (int n : seen) {
        EXPECT_NEAR(n, 1000, 150);
    }
}

TEST(Random, ASeedRepeatsTheSameDraws) {
    RandSeed(42);
    const int a = Random(1000), b = Random(1000), c = Random(1000);
    // Seeding again with 42 restarts the sequence, so the same three draws follow.
    RandSeed(42);
    EXPECT_EQ(Random(1000), a);
    EXPECT_EQ(Random(1000), b);
    EXPECT_EQ(Random(1000), c);
}
