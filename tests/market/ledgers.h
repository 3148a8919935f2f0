// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the market tests share: ledgers and offers written as six numbers.
#pragma once

#include "market/offer.h"
#include "market/trade.h"

#include <array>
#include <cstdint>

using TSix = std::array<int, 6>;

// Builds a ledger from six amounts and six demands in goods-kind order, with demands all zero
// unless given. Each int is narrowed to std::uint16_t with no range check, so tests pass only
// small non-negative values.
inline TTrade Ledger(TSix amounts, TSix demands = {}) {
    TTrade t;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        t.SetAmount(static_cast<TGoodsKind>(k),
                    static_cast<std::uint16_t>(amounts[static_cast<std::size_t>(k)]));
        t.SetDemand(static_cast<TGoodsKind>(k),
                    static_cast<std::uint16_t>(demands[static_cast<std::size_t>(k)]));
    }
    return t;
}

// Reads the amounts of a ledger back as six ints, so that tests can compare a TTrade with a TSix
// literal; demands are not read.
inline TSix Amounts(const TTrade& t) {
    TSix a{};
    for (int k = 0; k < kGoodsKindCount; ++k) {
        a[static_cast<std::size_t>(k)] = t.Amount(static_cast<TGoodsKind>(k));
    }
    return a;
}

inline TOffer Offer(TSix entries) {
    TOffer o{};
    for (std::size_t k = 0; k < o.size(); ++k) {
        o[k] = entries[k];
    }
    return o;
}
