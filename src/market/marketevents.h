// SPDX-License-Identifier: GPL-3.0-or-later
// The two window messages of the market: a merchant event for the player's window, and a
// change of the market's list of merchants.
#pragma once

#include <QEvent>

class TMerchant;

// Posted by the player's merchant; Code says what happened (0 invited … 9 text arrived).
class TMerchantEvent : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);

    TMerchantEvent(int code, TMerchant* merchant) : QEvent(kType), Code(code), Merchant(merchant) {}

    const int Code;
    TMerchant* const Merchant;
};

// Posted when a merchant joins the market (Change 0) and sent when it leaves (Change 1):
// sent, because the caller may free the merchant right after.
class TMarketListEvent : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 102);
    static constexpr int kAdded = 0;
    static constexpr int kRemoved = 1;

    TMarketListEvent(int change, TMerchant* merchant)
        : QEvent(kType), Change(change), Merchant(merchant) {}

    const int Change;
    TMerchant* const Merchant;
};
