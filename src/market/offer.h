// SPDX-License-Identifier: GPL-3.0-or-later
// An exchange of goods under negotiation, seen from the party that holds it.
#pragma once

#include "market/trade.h"

#include <array>
#include <cstdint>

// A positive entry is the number of units of that kind the holder receives from its partner,
// a negative entry the number it gives. The partner holds the same exchange negated.
using TOffer = std::array<std::int32_t, kGoodsKindCount>;

// The partner's view of the same exchange.
TOffer Negated(const TOffer& offer);
bool IsEmpty(const TOffer& offer);

// Whether adding the offer to the ledger's amounts keeps every one of them within 0..65535.
// A peer on the network may propose anything, so no offer is applied without this check.
bool FitsLedger(const TOffer& offer, const TTrade& goods);

// Adds each entry to the ledger's amount of its kind. The caller has checked FitsLedger.
void ApplyOffer(const TOffer& offer, TTrade& goods);
