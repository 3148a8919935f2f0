// SPDX-License-Identifier: GPL-3.0-or-later
// "Rounded" in the game means to the nearest whole number, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

// Defined for every input: NaN gives 0, and a value beyond the 64-bit range is held at its end.
inline std::int64_t RoundHalfEven(long double x) {
    if (std::isnan(x)) {
        return 0;
    }
    // The default floating-point environment rounds to nearest-even; nearbyint honours it.
    const long double r = std::nearbyintl(x);
    if (r >= 0x1p63L) {
        return INT64_MAX;
    }
    if (r < -0x1p63L) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(r);
}
