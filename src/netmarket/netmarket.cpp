// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/netmarket.h"

#include "market/merchant.h"
#include "netmarket/client.h"

// This does not list the merchant. It only asks the client to log in, and the client lists the
// player through ListMerchant once the server accepts. It reports success even without a client.
bool TNetMarket::AddMerchant(TMerchant* merchant, std::int32_t& err) {
    if (Client != nullptr) {
        Client->Login(merchant);
    }
    err = kErrNone;
    return true;
}

bool TNetMarket::RemoveMerchant(TMerchant* merchant, std::int32_t& err) {
    if (Client != nullptr) {
        Client->Logout();
    }
    // The logout goes first; the base market then takes the player's line away.
    return TLocalMarket::RemoveMerchant(merchant, err);
}

// Both call the base class directly, so listing and unlisting never touch the login.
bool TNetMarket::ListMerchant(TMerchant* merchant, std::int32_t& err) {
    return TLocalMarket::AddMerchant(merchant, err);
}

bool TNetMarket::UnlistMerchant(TMerchant* merchant, std::int32_t& err) {
    return TLocalMarket::RemoveMerchant(merchant, err);
}
