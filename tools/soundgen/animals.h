// SPDX-License-Identifier: GPL-3.0-or-later
// The village's animals and the elk of the forest.
#pragma once

#include "dsp.h"

namespace snd {

Wave CowMoo(Rng& rng);
Wave DogBark(Rng& rng);   // one bark
Wave GooseHonk(Rng& rng); // one honk
Wave ElkCall(Rng& rng);
Wave HenCluck(Rng& rng); // one cluck
Wave SheepBleat(Rng& rng);

} // namespace snd
