// SPDX-License-Identifier: GPL-3.0-or-later
// The goods ledger: how many units of each kind of trade goods a party holds and needs.
#pragma once

#include "platform/errors.h"

#include <array>
#include <cstdint>

class QIODevice;

enum TGoodsKind : std::uint8_t {
    gkSilver,
    gkAmber,
    gkFurs,
    gkIron,
    gkJewellery,
    gkWeapons,
};
constexpr int kGoodsKindCount = 6;

// Names of the goods pictures in the image list, by kind.
extern const std::array<const char*, kGoodsKindCount> kGoodsPictures;

// Raised by the ledger's stream operations.
class ETradeError : public EError {
  public:
    using EError::EError;
};

class TTrade {
  public:
    std::uint16_t Amount(TGoodsKind kind) const { return amount_[kind]; }
    void SetAmount(TGoodsKind kind, std::uint16_t value) { amount_[kind] = value; }
    std::uint16_t Demand(TGoodsKind kind) const { return demand_[kind]; }
    void SetDemand(TGoodsKind kind, std::uint16_t value) { demand_[kind] = value; }

    // Amount - Demand: positive is a surplus, negative a shortage.
    std::int32_t Surplus(TGoodsKind kind) const {
        return std::int32_t{amount_[kind]} - std::int32_t{demand_[kind]};
    }

    // How well the held goods cover the needs; 1.0 when amounts equal demands, 0.0 when
    // nothing is needed.
    float Satisfaction() const;

    // The 24-byte record: six amounts, then six demands, unsigned 16-bit little-endian.
    // A short read raises ETradeError; if the amounts were complete they are already stored.
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;

    bool operator==(const TTrade&) const = default;

  private:
    std::array<std::uint16_t, kGoodsKindCount> amount_{};
    std::array<std::uint16_t, kGoodsKindCount> demand_{};
};
