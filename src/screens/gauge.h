// The bars of the village status window: a value of 0 gives a 50-pixel bar, 1 a 162-pixel
// bar, always ending at y = 240; values above 1 reach higher.
#pragma once

struct TGaugeGeometry {
    int Top;
    int Height;
};

TGaugeGeometry GaugeGeometry(long double value);
