// "Rounded" in the game means to the nearest whole number, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

inline std::int64_t RoundHalfEven(long double x) {
    // The default floating-point environment rounds to nearest-even; nearbyint honours it.
    return static_cast<std::int64_t>(std::nearbyintl(x));
}
