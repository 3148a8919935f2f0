// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds of the land around the village: wind, sea, fire, water, rain, birds and wolves.
#pragma once

#include "dsp.h"

namespace snd {

// Wind through trees; `strength` 0..1 sets gusts and pitch, `howl` adds a whistling tone.
Wave WindBed(float seconds, std::uint64_t seed, float strength, float howl);
// One wave rolling onto a pebble shore, about 5 s.
Wave SeaWave(Rng& rng);
// The low roar of a hearth fire.
Wave FireBed(float seconds, std::uint64_t seed);
// One crackle or pop of burning wood.
Wave Crackle(Rng& rng);
// The hiss of a brook, and one of its bubbles.
Wave BrookBed(float seconds, std::uint64_t seed);
Wave Bubble(Rng& rng);
// Steady light rain, and one heavier drop.
Wave RainBed(float seconds, std::uint64_t seed);
Wave Drop(Rng& rng);
// Distant insects on a warm day.
Wave InsectBed(float seconds, std::uint64_t seed);

enum class BirdKind { Trill, Warbler, Whistler, Cuckoo, Crow, Gull };
// One short phrase of a bird of the given kind.
Wave Bird(BirdKind kind, Rng& rng);
// A wolf howling far away.
Wave WolfHowl(Rng& rng);

} // namespace snd
