// SPDX-License-Identifier: GPL-3.0-or-later
// A market whose merchants are the other players announced by a market server. Adding the
// player's merchant logs in; the player is listed once the server accepts the login.
#pragma once

#include "market/localmarket.h"

class TClient;

class TNetMarket : public TLocalMarket {
  public:
    // Logs the player in; the merchant is not listed yet.
    bool AddMerchant(TMerchant* merchant, std::int32_t& err) override;
    // Logs out, then takes the player's line away.
    bool RemoveMerchant(TMerchant* merchant, std::int32_t& err) override;

    // The plain listing, used by the client for the accepted player and for the others
    // as they come and go.
    bool ListMerchant(TMerchant* merchant, std::int32_t& err);
    bool UnlistMerchant(TMerchant* merchant, std::int32_t& err);

    TClient* Client = nullptr; // not owned: the market window owns it
};
