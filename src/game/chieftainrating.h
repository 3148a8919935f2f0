// SPDX-License-Identifier: GPL-3.0-or-later
// How well the chieftain governs: decisions, the village's prosperity and its trade, each
// 1 for a middling chieftain, combined so that a middling chieftain rates 1.0.
#pragma once

// decisionScore runs from -20 to 20; satisfaction is the goods ledger's.
long double ChieftainRating(int decisionScore, long double prosperity, long double satisfaction,
                            bool includeTrade);

// The gauges of the status window, from 0 upwards (0.5 is middling).
long double DecisionValue(int decisionScore);
long double VillageValue(long double prosperity);
long double TradeValue(long double satisfaction);

// The status picture for a rating: 0 for 2.0 and above, 1 from 1.0, 2 from 0.5, else 3.
int StatusIconIndex(long double rating);

// A chieftain rated below this is deposed by the council.
constexpr long double kDepositionRating = 0.2L;
