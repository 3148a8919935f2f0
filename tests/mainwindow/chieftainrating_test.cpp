// SPDX-License-Identifier: GPL-3.0-or-later
// The chieftain's rating and the status picture it chooses.
#include "game/chieftainrating.h"

#include <gtest/gtest.h>

TEST(ChieftainRating, MiddlingChieftainRatesOneAndTheFactorsCombine) {
    struct Case {
        int score;
        long double prosperity;
        long double satisfaction;
        long double withTrade;
        long double withoutTrade;
    };
    const Case cases[] = {
        {0, 1.0L, 1.0L, 1.0L, 1.0L},
        {-20, 1.0L, 1.0L, 0.0L, 0.0L}, // the worst decisions rate 0 whatever the village
        {0, 0.0L, 1.0L, 0.0L, 0.0L},   // no grown-ups left
        {20, 1.0L, 1.0L, 2.0L, 2.0L},
        {0, 1.0L, 0.5L, 0.5L, 1.0L}, // trade counts only when asked for
        {0, 3.0L, 1.0L, 2.0L, 2.0L}, // prosperity 3: village value 1
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(
            static_cast<double>(ChieftainRating(c.score, c.prosperity, c.satisfaction, true)),
            static_cast<double>(c.withTrade), 1e-12)
            << c.score << " " << static_cast<double>(c.prosperity);
        EXPECT_NEAR(
            static_cast<double>(ChieftainRating(c.score, c.prosperity, c.satisfaction, false)),
            static_cast<double>(c.withoutTrade), 1e-12);
    }
}

TEST(ChieftainRating, StatusIconThresholds) {
    const std::pair<long double, int> cases[] = {{3.0L, 0},  {2.0L, 0}, {1.99L, 1}, {1.0L, 1},
                                                 {0.99L, 2}, {0.5L, 2}, {0.49L, 3}, {0.0L, 3}};
    for (const auto& [rating, icon] : cases) {
        EXPECT_EQ(StatusIconIndex(rating), icon) << static_cast<double>(rating);
    }
}
