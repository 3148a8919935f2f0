// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/gauge.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double kScale = 112.0L; // pixels from value 0 to value 1
constexpr int kBase = 50;              // the height of a bar at value 0

} // namespace

TGaugeGeometry GaugeGeometry(long double value, int boxTop) {
    boxTop = std::clamp(boxTop, 0, kGaugeBottom);
    // The value is bounded before it is scaled, so no rounding is asked for a number beyond
    // what an int holds: from an empty bar to one reaching the top of the box.
    const long double lowest = -kBase / kScale;
    const long double highest = (kGaugeBottom - boxTop - kBase) / kScale;
    const long double v = std::isnan(value) ? 0.0L : std::clamp(value, lowest, highest);
    const int top = static_cast<int>(RoundHalfEven((1.0L - v) * kScale)) + kGaugeBottom - kBase -
                    static_cast<int>(kScale);
    const int height = static_cast<int>(RoundHalfEven(v * kScale)) + kBase;
    return TGaugeGeometry{std::clamp(top, boxTop, kGaugeBottom),
                          std::clamp(height, 0, kGaugeBottom - boxTop)};
}
