// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune.h"

#include <algorithm>

namespace snd {

namespace {

using Rhythm = std::vector<float>;

// Each pattern fills exactly one bar: the four-beat patterns each sum to 4 beats and the
// three-beat ones to 3. Any beatsPerBar other than 3 gets the four-beat set.
Rhythm BarRhythm(int beatsPerBar, Rng& rng) {
    static const std::vector<Rhythm> four = {{1, 1, 1, 1},       {1.5f, 0.5f, 1, 1},
                                             {0.5f, 0.5f, 1, 2}, {1, 0.5f, 0.5f, 2},
                                             {2, 1, 1},          {1, 1, 2}};
    static const std::vector<Rhythm> three = {
        {1, 1, 1}, {1.5f, 0.5f, 1}, {2, 1}, {0.5f, 0.5f, 1, 1}};
    const auto& set = beatsPerBar == 3 ? three : four;
    return set[static_cast<std::size_t>(rng.Below(static_cast<int>(set.size())))];
}

// Scale degree (any integer, octaves included) to a MIDI note.
int Pitch(const TuneShape& s, int degree) {
    const int n = static_cast<int>(s.scale.size());
    // Floor division. For a seven-note scale, degree -1 gives octave (-1 - 6) / 7 = -1 and index
    // 6, the top note one octave down. Degree 9 gives octave 1 and index 2.
    const int octave = (degree >= 0 ? degree : degree - n + 1) / n;
    return s.keynote + 12 * octave + s.scale[static_cast<std::size_t>(degree - octave * n)];
}

struct Motif {
    std::vector<float> lengths;
    std::vector<int> degrees;
};

int Step(Rng& rng) {
    // -1 and 1 each appear twice among the nine steps, so moves of one degree turn up more often
    // than leaps.
    static const int steps[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
    return steps[rng.Below(9)];
}

Motif MakeMotif(const TuneShape& s, int start, Rng& rng) {
    Motif m;
    int degree = start;
    for (int bar = 0; bar < 2; ++bar) {
        for (float len : BarRhythm(s.beatsPerBar, rng)) {
            m.lengths.push_back(len);
            m.degrees.push_back(degree);
            // Each note takes the current degree and then moves on. The clamp keeps the line
            // between two degrees below the keynote and three above the scale's top.
            degree = std::clamp(degree + Step(rng), -2, static_cast<int>(s.scale.size()) + 3);
        }
    }
    return m;
}

// The same motif with its last notes sung anew, optionally walking home to the keynote.
Motif Vary(const Motif& m, bool home, Rng& rng) {
    Motif v = m;
    const std::size_t n = v.degrees.size();
    // Up to the last three notes each move by one step, within degrees -2 to 9. A motif of fewer
    // than three notes has all its notes varied.
    for (std::size_t i = n - std::min<std::size_t>(3, n); i < n; ++i) {
        v.degrees[i] = std::clamp(v.degrees[i] + Step(rng), -2, 9);
    }
    if (home) {
        // Degree 0 with 1 or 2 just before it makes a stepwise fall onto the keynote.
        v.degrees[n - 1] = 0;
        if (n >= 2) {
            v.degrees[n - 2] = rng.Uniform() < 0.5f ? 1 : 2;
        }
    }
    return v;
}

} // namespace

std::vector<Note> MakeTune(const TuneShape& s, Rng& rng) {
    const Motif a = MakeMotif(s, 0, rng);
    const Motif b = MakeMotif(s, 3 + rng.Below(2), rng);
    std::vector<Motif> plan;
    // Each group is four two-bar motifs, which is eight bars. So fewer than 8 bars give an empty
    // tune, and bars beyond a multiple of 8 are dropped. Only the last group's final motif goes
    // home.
    for (int group = 0; group < s.bars / 8; ++group) {
        plan.push_back(group == 0 ? a : Vary(a, false, rng));
        plan.push_back(Vary(a, false, rng));
        plan.push_back(b);
        plan.push_back(Vary(a, group == s.bars / 8 - 1, rng));
    }
    std::vector<Note> notes;
    float beat = 0.0f;
    for (std::size_t m = 0; m < plan.size(); ++m) {
        const Motif& motif = plan[m];
        for (std::size_t i = 0; i < motif.lengths.size(); ++i) {
            const bool last = m + 1 == plan.size() && i + 1 == motif.lengths.size();
            // A rest still advances beat, so later notes keep their timing. The very last note is
            // never rested, so the tune always sounds its ending.
            if (last || rng.Uniform() >= s.restChance) {
                notes.push_back({beat, motif.lengths[i], Pitch(s, motif.degrees[i])});
            }
            beat += motif.lengths[i];
        }
    }
    return notes;
}

} // namespace snd
