// SPDX-License-Identifier: GPL-3.0-or-later
// A small source-filter voice: a pulse train at a moving pitch through three moving
// formants. Animals, crowds and the murmur of people are all made with it.
#pragma once

#include "dsp.h"

#include <utility>
#include <vector>

namespace snd {

// Breakpoints (seconds, value), joined by straight lines and held after the last one.
using Envelope = std::vector<std::pair<float, float>>;
float At(const Envelope& env, float seconds);
float EndOf(const Envelope& env);

struct VoiceShape {
    Envelope pitch;                              // Hz
    Envelope level;                              // 0..1; its last breakpoint sets the length
    Envelope f1, f2, f3;                         // formant centres, Hz
    float q = 6.0f;                              // formant sharpness
    float breath = 0.05f;                        // share of noise in the source
    float vibratoHz = 0.0f, vibratoDepth = 0.0f; // depth as a fraction of the pitch
    float jitter = 0.0f;                         // random pitch wobble, fraction of the pitch
    float brightness = 0.5f;                     // 0 soft, 1 buzzy
};

Wave Voice(const VoiceShape& shape, Rng& rng);

// Formant centres of a few vowels (F1, F2, F3) for voices of grown-ups.
struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kVowelA{750, 1200, 2600};
constexpr Vowel kVowelE{450, 1900, 2600};
constexpr Vowel kVowelI{300, 2200, 3000};
constexpr Vowel kVowelO{450, 800, 2500};
constexpr Vowel kVowelU{320, 700, 2400};

} // namespace snd
