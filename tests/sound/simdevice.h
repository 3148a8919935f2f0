// SPDX-License-Identifier: GPL-3.0-or-later
// A sound device on the simulated clock: the test renders the device's periods itself.
#pragma once

#include "sound/dsound.h"

#include <cstdint>
#include <vector>

class TSimDevice {
  public:
    TSimDevice() : Device(nullptr, DSSCL_PRIORITY, TMixer::TClock::Simulated) {}

    // The next `frames` stereo frames the device would play.
    std::vector<std::int16_t> Render(int frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(2 * frames));
        Device.Mixer().Render(out.data(), frames);
        return out;
    }
    static int Frames(double seconds) { return static_cast<int>(seconds * 44100); }

    TDSound Device;
};
