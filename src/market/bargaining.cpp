// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/bargaining.h"

#include "market/trade.h"
#include "platform/random.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxAskedUnits = 10;

TGoodsKind Kind(int k) {
    return static_cast<TGoodsKind>(k);
}

std::int32_t& Entry(TOffer& offer, int k) {
    return offer[static_cast<std::size_t>(k)];
}

std::int64_t Penalties(const TTrade& own, const TOffer* offer) {
    std::int64_t sum = 0;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const std::int64_t change = offer == nullptr ? 0 : (*offer)[static_cast<std::size_t>(k)];
        sum += ShortagePenalty(own.Surplus(Kind(k)) + change);
    }
    return sum;
}

// "a", "a og b": at most two kinds, so the line stays short.
QString Kinds(const std::vector<TGoodsKind>& kinds) {
    if (kinds.empty()) {
        return QString();
    }
    if (kinds.size() == 1) {
        return GoodsWords[kinds[0]];
    }
    return GoodsWords[kinds[0]] + QStringLiteral(" og ") + GoodsWords[kinds[1]];
}

} // namespace

const std::array<QString, kGoodsKindCount> GoodsWords = {
    QStringLiteral("sølv"), QStringLiteral("rav"),     QStringLiteral("pels"),
    QStringLiteral("jern"), QStringLiteral("smykker"), QStringLiteral("våpen")};

QString ExplainValuation(const TTrade& own, const TOffer& offer, TAnswer answer, bool proposing) {
    // The kinds the merchant lacks, the neediest first, and those it has more of than it needs.
    std::vector<TGoodsKind> lacks;
    std::vector<TGoodsKind> plenty;
    const TShortageOrder order = ShortageOrder(own);
    for (int i = 0; i < order.ShortCount; ++i) {
        lacks.push_back(order.Kinds[static_cast<std::size_t>(i)]);
    }
    for (auto it = order.Kinds.rbegin(); it != order.Kinds.rend(); ++it) {
        if (own.Surplus(*it) > 0) {
            plenty.push_back(*it);
        }
    }
    // What the offer does to those kinds: lacking goods it would give away, goods it would
    // get that it has enough of already, lacking goods it would get.
    std::vector<TGoodsKind> givesLacking;
    std::vector<TGoodsKind> getsPlenty;
    std::vector<TGoodsKind> getsLacking;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        const std::int32_t change = offer[static_cast<std::size_t>(k)];
        if (change < 0 && own.Surplus(kind) + change < 0) {
            givesLacking.push_back(kind);
        } else if (change > 0 && own.Surplus(kind) >= 0) {
            getsPlenty.push_back(kind);
        } else if (change > 0) {
            getsLacking.push_back(kind);
        }
    }
    if (lacks.size() > 2) {
        lacks.resize(2);
    }
    if (plenty.size() > 2) {
        plenty.resize(2);
    }

    if (!proposing && answer == anNo) {
        if (!givesLacking.empty()) {
            return QStringLiteral("Da ville jeg selv mangle ") + Kinds(givesLacking) +
                   QStringLiteral(".");
        }
        if (!getsPlenty.empty() && getsLacking.empty()) {
            return QStringLiteral("Jeg har nok ") + Kinds(getsPlenty) +
                   QStringLiteral(" og trenger ikke mer.");
        }
        return QStringLiteral("Det jeg får, er mindre verdt for meg enn det jeg gir.");
    }
    if (!proposing && !getsLacking.empty()) {
        return QStringLiteral("Jeg mangler ") + Kinds(getsLacking) +
               QStringLiteral(", så dette passer meg.");
    }
    if (!lacks.empty() && !plenty.empty()) {
        return QStringLiteral("Jeg mangler ") + Kinds(lacks) + QStringLiteral(", men har nok ") +
               Kinds(plenty) + QStringLiteral(".");
    }
    if (!lacks.empty()) {
        return QStringLiteral("Jeg mangler ") + Kinds(lacks) + QStringLiteral(".");
    }
    if (!plenty.empty()) {
        return QStringLiteral("Jeg mangler ingenting, men har nok ") + Kinds(plenty) +
               QStringLiteral(".");
    }
    return QStringLiteral("Jeg har akkurat det jeg trenger.");
}

std::int64_t ShortagePenalty(std::int64_t t) {
    // No ledger comes near a million units; the bound keeps six squares inside 64 bits
    // whatever a peer proposes.
    t = std::max<std::int64_t>(t, -1'000'000'000);
    return t < 0 ? -(t - 5) * t : 0;
}

std::int64_t Gain(const TTrade& own, const TOffer& offer) {
    std::int64_t surplus = 0;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const std::int64_t s = own.Surplus(Kind(k));
        surplus += std::max<std::int64_t>(0, s + offer[static_cast<std::size_t>(k)]) -
                   std::max<std::int64_t>(0, s);
    }
    return surplus + Penalties(own, &offer) - Penalties(own, nullptr);
}

TAnswer Evaluate(const TTrade& own, const TOffer& offer) {
    const std::int64_t gain = Gain(own, offer);
    if (gain > 0) {
        return anYes;
    }
    if (gain == 0 && Penalties(own, &offer) >= Penalties(own, nullptr)) {
        return anYes;
    }
    return anNo;
}

TShortageOrder ShortageOrder(const TTrade& goods) {
    TShortageOrder order;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        order.Kinds[static_cast<std::size_t>(k)] = Kind(k);
        if (goods.Surplus(Kind(k)) < 0) {
            ++order.ShortCount;
        }
    }
    // Neighbour swaps on strictly smaller only, so equal surpluses keep their order.
    auto& kinds = order.Kinds;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < kinds.size(); ++i) {
            if (goods.Surplus(kinds[i + 1]) < goods.Surplus(kinds[i])) {
                std::swap(kinds[i], kinds[i + 1]);
                swapped = true;
            }
        }
    }
    return order;
}

bool FindOffer(const TTrade& own, const TTrade& partner, TOffer& offer) {
    int count = 0;
    do {
        std::int64_t best = Gain(own, offer);
        int chosen = -1;
        for (int k = 0; k < kGoodsKindCount; ++k) {
            std::int32_t& w = Entry(offer, k);
            if (partner.Amount(Kind(k)) > w && own.Amount(Kind(k)) > -w) {
                ++w;
                if (w != 0) {
                    const std::int64_t g = Gain(own, offer);
                    // The draw is made only on a tie.
                    if (g > best || (g == best && Random(2) == 0)) {
                        chosen = k;
                        best = g;
                    }
                }
                --w;
            }
        }
        if (chosen < 0) {
            return false;
        }
        ++Entry(offer, chosen);
        ++count;
    } while (Evaluate(own, offer) != anYes && count <= kMaxAskedUnits);
    return count <= kMaxAskedUnits;
}

bool Counter(const TTrade& own, const TTrade& partner, TOffer& offer) {
    const TShortageOrder mine = ShortageOrder(own);
    if (mine.ShortCount == 0) {
        return false;
    }
    std::int64_t bestGain = 0;
    int bestKind = -1;
    std::int32_t bestAdd = 0;
    for (int i = 0; i < mine.ShortCount; ++i) {
        const TGoodsKind k = mine.Kinds[static_cast<std::size_t>(i)];
        std::int32_t& w = Entry(offer, k);
        // At most what the partner holds, less what its proposal already gives of the kind.
        // Units the proposal asks of the merchant (w < 0) are no stock of the partner's:
        // counting them would let the merchant ask for more than the partner holds.
        const std::int32_t partnerLeft = partner.Amount(k) - std::max<std::int32_t>(0, w);
        const std::int32_t add = std::max(0, std::min(-own.Surplus(k), partnerLeft));
        w += add;
        const std::int64_t g = Gain(own, offer);
        w -= add;
        if (g > bestGain) {
            bestGain = g;
            bestKind = k;
            bestAdd = add;
        }
    }
    if (bestKind < 0) {
        return false;
    }
    Entry(offer, bestKind) += bestAdd;

    // Pay with surpluses, the partner's neediest kinds first, never more than is held.
    std::int32_t given = 0;
    for (const TGoodsKind k : ShortageOrder(partner).Kinds) {
        const std::int32_t surplus = own.Surplus(k);
        if (surplus > 0) {
            std::int32_t& w = Entry(offer, k);
            const std::int32_t held = own.Amount(k) + w;
            const std::int32_t give = std::max(0, std::min({surplus, bestAdd - given, held}));
            given += give;
            w -= give;
        }
    }
    return std::any_of(offer.begin(), offer.end(), [](std::int32_t e) { return e < 0; });
}
