// SPDX-License-Identifier: GPL-3.0-or-later
// Turning rendered material into finished files: seamless loops, even loudness, soft edges.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

// Material made of separate sounds (notes, calls, splashes, their echoes): whatever rings
// past `length` is added back onto the start, as it would sound when the loop repeats.
void FoldLoop(Wave& w, std::size_t length);

// Continuous material (noise beds, drones) rendered `fade` frames longer than `length`:
// the extra end is crossfaded into the start, so the last frame runs on into the first.
Wave CrossfadeLoop(const Wave& w, std::size_t length, std::size_t fade);

// Loudness of the sound while it sounds: the mean power of 50 ms blocks, leaving out
// silence and blocks more than 10 dB below the average, in dB relative to full scale.
float GatedLevelDb(const std::vector<Wave>& channels);

// Scales to `targetDb` gated level; peaks above 0.7 are rounded off softly below 0.97.
void Normalise(std::vector<Wave>& channels, float targetDb);

// Short fades at both ends, so a one-shot sound starts and stops without a click.
void FadeEdges(Wave& w, float inSeconds, float outSeconds);

// Stereo room: a small set of comb and allpass filters. Returns the two wet channels,
// `tailSeconds` longer than the input.
std::vector<Wave> Reverb(const Wave& in, float roomSize, float damping, float tailSeconds);

} // namespace snd
