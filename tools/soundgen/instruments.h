// SPDX-License-Identifier: GPL-3.0-or-later
// Instruments of the music: a plucked lyre string, a willow flute, a lur-like horn,
// a bowed drone, a frame drum and a cow bell.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

// A plucked string (delay-line model); rings about `seconds`.
Wave Pluck(float hz, float seconds, float brightness, Rng& rng);
// A breathy end-blown flute note with a soft attack and a late vibrato.
Wave Flute(float hz, float seconds, Rng& rng);
// A mellow horn note that swells and fades.
Wave Horn(float hz, float seconds);
// A sustained drone of the given pitches, rendered `seconds` long with slow movement.
Wave Drone(const std::vector<float>& hz, float seconds, float brightness, Rng& rng);
// A frame drum; `accent` 0..1.
Wave Drum(float accent, Rng& rng);
// A hand-forged bell such as cattle wear.
Wave CowBell(float hz, Rng& rng);

// Equal-tempered pitch of a MIDI note number.
inline float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

} // namespace snd
