// SPDX-License-Identifier: GPL-3.0-or-later
// Mixing many sounds into one stereo file: separate sounds placed in time and space,
// continuous beds beneath them, a shared room, and either a seamless loop or a one-shot.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

class Scene {
  public:
    // A scene of `seconds`; a looping scene wraps what rings past its end onto its start.
    Scene(float seconds, bool loop);

    // A separate sound at `at` seconds; pan -1 left .. 1 right; `wet` is its share of room.
    void Place(const Wave& w, float at, float pan, float gain, float wet = 0.2f);
    // A continuous sound that lasts the whole scene (for a loop, rendered BedSeconds() long).
    void Bed(const Wave& w, float pan, float gain);
    float BedSeconds() const;
    float Seconds() const { return seconds_; }

    // Adds the room (`size` 0..1) and returns the finished stereo channels.
    std::vector<Wave> Finish(float size, float damping);

  private:
    float seconds_;
    bool loop_;
    std::size_t length_, fade_;
    std::vector<Wave> dry_, beds_;
    Wave send_;
};

} // namespace snd
