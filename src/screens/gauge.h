// SPDX-License-Identifier: GPL-3.0-or-later
// The bars of the village status window: a value of 0 gives a 50-pixel bar, 1 a 162-pixel
// bar, always ending at y = 240; values above 1 reach higher, but never out of the bar's box.
#pragma once

// The common bottom of the bars.
constexpr int kGaugeBottom = 240;

struct TGaugeGeometry {
    int Top;
    int Height;
};

// The bar for `value` in a box reaching from y = `boxTop` down to the bottom (240). Inside
// the box the bar is the rule's; a value that would draw it above the box (a damaged or
// crafted ledger or save can give one in the thousands) fills the box, one that would give
// it a negative height gives an empty bar, and a value that is no number counts as 0.
TGaugeGeometry GaugeGeometry(long double value, int boxTop = 0);
