// SPDX-License-Identifier: GPL-3.0-or-later
// How a computer merchant values an exchange and finds its own proposals. Every value is
// computed on the merchant's own ledger; an offer is seen from the merchant.
#pragma once

#include "market/merchant.h"
#include "market/offer.h"

#include <QString>
#include <array>
#include <cstdint>

class TTrade;

// The penalty of a surplus t: 0 for t >= 0, else -(t - 5) * t, so a shortage of n units
// costs n(n + 5): the first missing unit 6 points, the second 8, each further one 2 more.
// Computed in 64 bits: a shortage of tens of thousands of units would overflow 32.
std::int64_t ShortagePenalty(std::int64_t t);

// Every unit above the need is worth 1 point; units that close a shortage are worth the
// penalty they remove.
std::int64_t Gain(const TTrade& own, const TOffer& offer);

// Yes when the gain is positive, or zero without the shortages getting worse; else no.
TAnswer Evaluate(const TTrade& own, const TOffer& offer);

// The six kinds sorted by surplus, most negative first (equal surpluses keep their
// order), and how many of them are short.
struct TShortageOrder {
    std::array<TGoodsKind, kGoodsKindCount> Kinds{};
    int ShortCount = 0;
};
TShortageOrder ShortageOrder(const TTrade& goods);

// From an empty offer: ask for units, one at a time, of the kind valued most among those
// the partner holds and the merchant holds itself, until the offer is acceptable to the
// merchant. Ties are broken with the shared generator. False when nothing can be asked.
bool FindOffer(const TTrade& own, const TTrade& partner, TOffer& offer);

// The goods' names as a merchant says them, by kind: "sølv", "rav", "pels", "jern",
// "smykker", "våpen".
extern const std::array<QString, kGoodsKindCount> GoodsWords;

// Why a computer merchant answered or proposed as it did, in one short line from its own
// ledger: which goods it lacks and which it has enough of ("Jeg mangler jern, men har nok
// pels."). `offer` is the exchange from the merchant's view (positive: it receives);
// `proposing` is true for the merchant's own proposal, where `answer` is not used. A refusal
// names the lacking goods the exchange would take from it, or the goods it would get that it
// has enough of; an acceptance names the lacking goods it gets.
QString ExplainValuation(const TTrade& own, const TOffer& offer, TAnswer answer, bool proposing);

// From the partner's denied proposal: ask for as many units of one short kind as the
// partner still holds (at most the shortage) and pay with the merchant's surpluses, never
// more than it holds. False when the merchant has nothing to ask for or nothing to give.
bool Counter(const TTrade& own, const TTrade& partner, TOffer& offer);
