// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/chieftainrating.h"

long double DecisionValue(int decisionScore) {
    // -20 gives 0, 0 gives 0.5 and 20 gives 1.0.
    return (decisionScore + 20) * 0.025L;
}

long double VillageValue(long double prosperity) {
    // Prosperity 0 gives 0, 1 gives 0.5 and 3 gives 1, rising toward 2.
    return 2.0L + (-6.0L) / (prosperity + 3.0L);
}

long double TradeValue(long double satisfaction) {
    return 0.5L * satisfaction;
}

long double ChieftainRating(int decisionScore, long double prosperity, long double satisfaction,
                            bool includeTrade) {
    const long double d = DecisionValue(decisionScore);
    const long double v = VillageValue(prosperity);
    if (includeTrade) {
        // With each value at 0.5 (score 0, prosperity 1, satisfaction 1), 0.125 / 0.125 = 1.0.
        // Without trade, 0.25 / 0.25 = 1.0.
        return d * v * TradeValue(satisfaction) / 0.125L;
    }
    return d * v / 0.25L;
}

// Thresholds are tested from the top, so exactly 1.0 gives 1 and 0.49 gives 3.
int StatusIconIndex(long double rating) {
    if (rating >= 2.0L) {
        return 0;
    }
    if (rating >= 1.0L) {
        return 1;
    }
    if (rating >= 0.5L) {
        return 2;
    }
    return 3;
}
