// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/trade.h"

#include <QIODevice>
#include <algorithm>

const std::array<const char*, kGoodsKindCount> kGoodsPictures = {"i_silver", "i_barnst", "i_furs",
                                                                 "i_iron",   "i_jewel",  "i_weap"};

namespace {

const QString kDamaged = QStringLiteral("Det er feil eller skade på filen");
constexpr qint64 kBlockSize = 2 * kGoodsKindCount;

void ReadBlock(QIODevice& stream, std::array<std::uint16_t, kGoodsKindCount>& values) {
    char block[kBlockSize];
    if (stream.read(block, kBlockSize) != kBlockSize) {
        throw ETradeError(kDamaged);
    }
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto lo = static_cast<unsigned char>(block[2 * k]);
        const auto hi = static_cast<unsigned char>(block[2 * k + 1]);
        values[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(lo | (hi << 8));
    }
}

void WriteBlock(QIODevice& stream, const std::array<std::uint16_t, kGoodsKindCount>& values) {
    char block[kBlockSize];
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const std::uint16_t v = values[static_cast<std::size_t>(k)];
        block[2 * k] = static_cast<char>(v & 0xFF);
        block[2 * k + 1] = static_cast<char>(v >> 8);
    }
    if (stream.write(block, kBlockSize) != kBlockSize) {
        throw ETradeError(kDamaged);
    }
}

} // namespace

float TTrade::Satisfaction() const {
    // A need of D units is a scale of steps worth 1 to D: m = min(A, D) units earn the lowest
    // m steps, and units beyond the need count half a point each. Summed in 64 bits so that
    // no ledger, however large, wraps.
    std::uint64_t got = 0;
    std::uint64_t wanted = 0;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const std::uint64_t a = amount_[static_cast<std::size_t>(k)];
        const std::uint64_t d = demand_[static_cast<std::size_t>(k)];
        const std::uint64_t m = std::min(a, d);
        got += m * (m + 1) / 2 + (a - m) / 2;
        wanted += d * (d + 1) / 2;
    }
    if (wanted == 0) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<long double>(got) / static_cast<long double>(wanted));
}

void TTrade::LoadFromStream(QIODevice& stream) {
    ReadBlock(stream, amount_);
    ReadBlock(stream, demand_);
}

void TTrade::SaveToStream(QIODevice& stream) const {
    WriteBlock(stream, amount_);
    WriteBlock(stream, demand_);
}
