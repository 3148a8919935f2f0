// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/market.h"

#include "market/merchant.h"

bool TMarket::AddMerchant(TMerchant* merchant, std::int32_t& err) {
    // Nothing is checked: adding the same merchant twice lists it twice.
    Merchants.append(merchant);
    err = kErrNone;
    return true;
}

bool TMarket::RemoveMerchant(TMerchant* merchant, std::int32_t& err) {
    // removeOne takes only the first match, so a twice-added merchant stays listed once.
    Merchants.removeOne(merchant);
    err = kErrNone;
    return true;
}
