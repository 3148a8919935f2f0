#include "screens/gauge.h"

#include "platform/rounding.h"

TGaugeGeometry GaugeGeometry(long double value) {
    return TGaugeGeometry{static_cast<int>(RoundHalfEven((1.0L - value) * 112.0L)) + 78,
                          static_cast<int>(RoundHalfEven(value * 112.0L)) + 50};
}
