// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/offer.h"

#include <limits>

TOffer Negated(const TOffer& offer) {
    TOffer result{};
    // For example, {3, -2, 0, 0, 0, 0} becomes {-3, 2, 0, 0, 0, 0}.
    for (std::size_t k = 0; k < result.size(); ++k) {
        // An entry of INT32_MIN has no negation in 32 bits; the nearest one will do, it can
        // never fit a ledger anyway.
        result[k] = offer[k] == std::numeric_limits<std::int32_t>::min()
                        ? std::numeric_limits<std::int32_t>::max()
                        : -offer[k];
    }
    return result;
}

bool IsEmpty(const TOffer& offer) {
    // The result is true only when all six entries are zero.
    for (const std::int32_t entry : offer) {
        if (entry != 0) {
            return false;
        }
    }
    return true;
}

bool FitsLedger(const TOffer& offer, const TTrade& goods) {
    for (int k = 0; k < kGoodsKindCount; ++k) {
        // Widening to 64 bits means an amount (at most 65535) plus any 32-bit entry cannot
        // overflow. For example, 10 + (-12) = -2 and 65530 + 10 = 65540 are both rejected.
        const std::int64_t after = std::int64_t{goods.Amount(static_cast<TGoodsKind>(k))} +
                                   offer[static_cast<std::size_t>(k)];
        if (after < 0 || after > std::numeric_limits<std::uint16_t>::max()) {
            return false;
        }
    }
    return true;
}

void ApplyOffer(const TOffer& offer, TTrade& goods) {
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        // The narrowing cast is exact only because FitsLedger passed. An unchecked sum outside
        // 0..65535 would wrap modulo 65536.
        goods.SetAmount(kind, static_cast<std::uint16_t>(goods.Amount(kind) +
                                                         offer[static_cast<std::size_t>(k)]));
    }
}
