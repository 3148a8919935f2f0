// SPDX-License-Identifier: GPL-3.0-or-later
// A market: the list of merchants the player can see and invite.
#pragma once

#include <QList>
#include <cstdint>

class TMerchant;

class TMarket {
  public:
    TMarket() = default;
    virtual ~TMarket() = default;
    TMarket(const TMarket&) = delete;
    TMarket& operator=(const TMarket&) = delete;

    // Appends the merchant.
    virtual bool AddMerchant(TMerchant* merchant, std::int32_t& err);
    // Removes its first occurrence; a merchant not listed is no error.
    virtual bool RemoveMerchant(TMerchant* merchant, std::int32_t& err);

    int MerchantCount() const { return static_cast<int>(Merchants.size()); }
    TMerchant* MerchantAt(int index) const { return Merchants.at(index); }

    QList<TMerchant*> Merchants; // not owned
};
