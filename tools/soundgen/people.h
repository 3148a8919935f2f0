// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds of people: crowds that cheer or boo, the murmur of talk, and work with tools.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

// A crowd of `people` cheering (with clapping) or booing, in stereo, about `seconds` long.
std::vector<Wave> Crowd(bool cheer, int people, float seconds, std::uint64_t seed);
// A few people talking somewhere near: one speaker's run of syllables, about `seconds`.
Wave Talk(float seconds, bool child, Rng& rng);

Wave AnvilStrike(float strength, Rng& rng);
Wave AdzeChop(Rng& rng);
Wave MalletKnock(Rng& rng);
Wave Splash(Rng& rng);
Wave Scrub(Rng& rng);
Wave BroomStroke(Rng& rng);
Wave Click();

} // namespace snd
