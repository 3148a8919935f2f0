// SPDX-License-Identifier: GPL-3.0-or-later
// Melodies made from a seed: two short motifs, repeated and varied, ending on the
// keynote, so a loop of the tune comes home just before it starts again.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

struct Note {
    float beat;  // start, in beats from the start of the tune
    float beats; // length
    int pitch;   // MIDI note number
};

struct TuneShape {
    std::vector<int> scale; // semitones above the keynote, within one octave
    int keynote = 62;       // MIDI
    int beatsPerBar = 4;
    int bars = 8; // a multiple of 4: motif A, A', B, A ending at home
    float restChance = 0.1f;
};

std::vector<Note> MakeTune(const TuneShape& shape, Rng& rng);

} // namespace snd
