// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/localmarket.h"

#include "market/marketevents.h"

#include <QCoreApplication>

bool TLocalMarket::AddMerchant(TMerchant* merchant, std::int32_t& err) {
    // The base list is changed first, so the window reads it already updated; postEvent takes over
    // the heap-allocated event and delivers it later from the event loop.
    const bool done = TMarket::AddMerchant(merchant, err);
    if (done && NotifyWindow != nullptr) {
        QCoreApplication::postEvent(NotifyWindow,
                                    new TMarketListEvent(TMarketListEvent::kAdded, merchant));
    }
    return done;
}

bool TLocalMarket::RemoveMerchant(TMerchant* merchant, std::int32_t& err) {
    const bool done = TMarket::RemoveMerchant(merchant, err);
    if (done && NotifyWindow != nullptr) {
        // A stack event handed to sendEvent is handled before this returns, while the merchant's
        // address still names a live merchant.
        TMarketListEvent event(TMarketListEvent::kRemoved, merchant);
        QCoreApplication::sendEvent(NotifyWindow, &event);
    }
    return done;
}
