// SPDX-License-Identifier: GPL-3.0-or-later
// A market whose list the market window shows: every arrival and departure is told to
// the window.
#pragma once

#include "market/market.h"

class QObject;

class TLocalMarket : public TMarket {
  public:
    // Posts the arrival, so the window lists the merchant once the caller has returned.
    bool AddMerchant(TMerchant* merchant, std::int32_t& err) override;
    // Sends the departure at once: the caller may free the merchant right after.
    bool RemoveMerchant(TMerchant* merchant, std::int32_t& err) override;

    QObject* NotifyWindow = nullptr;
};
