// SPDX-License-Identifier: GPL-3.0-or-later
#include "music.h"

#include "animals.h"
#include "instruments.h"
#include "nature.h"
#include "people.h"
#include "scene.h"
#include "tune.h"

namespace snd {

namespace {

// Scales as semitone offsets from the tonic.
const std::vector<int> kPentaMajor = {0, 2, 4, 7, 9};
const std::vector<int> kPentaMinor = {0, 3, 5, 7, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

enum class Timbre { Lyre, Flute };

// Lays a tune on the scene; `beat` in seconds.
void PlayTune(Scene& scene, const std::vector<Note>& tune, float beat, Timbre voice, float pan,
              float gain, Rng& rng) {
    // Note positions and lengths are in beats; multiplying by `beat` gives seconds.
    for (const Note& n : tune) {
        const float at = n.beat * beat;
        if (voice == Timbre::Lyre) {
            // A lyre note rings for 1.2 s plus 0.6 of its written length, so plucks overlap.
            scene.Place(Pluck(Midi(n.pitch), 1.2f + 0.6f * n.beats * beat, 0.55f, rng), at, pan,
                        gain, 0.3f);
        } else {
            // The flute sounds 92% of each note, leaving a short gap before the next one.
            scene.Place(Flute(Midi(n.pitch), n.beats * beat * 0.92f, rng), at, pan, gain, 0.3f);
        }
    }
}

// Broken chords on the lyre: keynote and fifth below the tune, one pluck per beat.
void PlayAccompaniment(Scene& scene, int keynote, int beatsPerBar, float beat, float gain,
                       Rng& rng) {
    // Rounds to whole beats: 32 s at 90 bpm (0.667 s per beat) gives 48 beats.
    const int beats = static_cast<int>(scene.Seconds() / beat + 0.5f);
    for (int b = 0; b < beats; ++b) {
        const int inBar = b % beatsPerBar;
        // The first beat of a bar takes the octave below, odd beats a fourth below the keynote,
        // and other beats the keynote. In 3/4 this gives low, fourth, keynote; in 4/4 it gives
        // low, fourth, keynote, fourth.
        const int pitch = inBar == 0 ? keynote - 12 : (inBar % 2 == 1 ? keynote - 5 : keynote);
        scene.Place(Pluck(Midi(pitch), 1.6f, 0.35f, rng), static_cast<float>(b) * beat, -0.3f,
                    inBar == 0 ? gain : 0.7f * gain, 0.25f);
    }
}

void PlayDrum(Scene& scene, const std::vector<float>& pattern, int beatsPerBar, float beat,
              float gain, Rng& rng) {
    const int bars =
        static_cast<int>(scene.Seconds() / (beat * static_cast<float>(beatsPerBar)) + 0.5f);
    for (int bar = 0; bar < bars; ++bar) {
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            // Each entry is a half-beat step. Zero is a rest; a positive value both triggers a hit
            // and is passed to Drum. Example: with four beats per bar, {1, 0, 0, 0, 0.5, 0, 0,
            // 0.3} strikes at beats 0, 2 and 3.5.
            if (pattern[k] > 0.0f) {
                const float at =
                    (static_cast<float>(bar * beatsPerBar) + static_cast<float>(k) * 0.5f) * beat;
                scene.Place(Drum(pattern[k], rng), at, 0.1f, gain, 0.15f);
            }
        }
    }
}

std::vector<Wave> Piece(float bpm, int beatsPerBar, int bars, std::uint64_t seed,
                        void (*arrange)(Scene&, float beat, Rng&)) {
    // The length follows from tempo and bars: 90 bpm with 3 beats and 16 bars is 48 beats of 0.667
    // s, which is 32 s.
    const float beat = 60.0f / bpm;
    Scene scene(beat * static_cast<float>(beatsPerBar * bars), true);
    Rng rng(seed);
    // Every random choice draws from this one seeded Rng, in call order. Each piece renders the
    // same on every run, but adding or reordering a draw changes every sound after it.
    arrange(scene, beat, rng);
    return scene.Finish(0.5f, 0.4f);
}

} // namespace

std::vector<Wave> LivestockMusic() {
    // These lambdas capture nothing, so each converts to the function pointer that Piece takes.
    return Piece(90.0f, 3, 16, 101, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kPentaMajor, 67, 3, 16, 0.12f};
        PlayTune(s, MakeTune(shape, rng), beat, Timbre::Flute, 0.15f, 0.35f, rng);
        // A two-note drone a fifth apart, spanning the whole bed length.
        s.Bed(Drone({Midi(43), Midi(50)}, s.BedSeconds(), 0.45f, rng), 0.0f, 0.12f);
        // Bells stay at least 1 s from either end, with random gaps of 2.5 to 5 s.
        for (float t = 1.0f; t < s.Seconds() - 1.0f; t += rng.Range(2.5f, 5.0f)) {
            s.Place(CowBell(rng.Range(540.0f, 720.0f), rng), t, rng.Range(-0.8f, 0.8f), 0.08f,
                    0.5f);
        }
        // Fixed times put one moo and one bleat at known points of the loop.
        s.Place(CowMoo(rng), 7.0f, -0.6f, 0.6f, 0.6f);
        s.Place(SheepBleat(rng), 19.0f, 0.6f, 0.3f, 0.6f);
    });
}

std::vector<Wave> HouseholdMusic() {
    return Piece(80.0f, 3, 16, 202, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kDorian, 62, 3, 16, 0.08f};
        PlayTune(s, MakeTune(shape, rng), beat, Timbre::Lyre, 0.2f, 0.5f, rng);
        PlayAccompaniment(s, 50, 3, beat, 0.3f, rng);
        // FireBed takes its own seed, so its noise does not depend on how many draws rng has made.
        s.Bed(FireBed(s.BedSeconds(), 203), 0.0f, 0.05f);
        // Gaps of 0.1 to 0.9 s, each crackle with its own pan and level.
        for (float t = 0.2f; t < s.Seconds(); t += rng.Range(0.1f, 0.9f)) {
            s.Place(Crackle(rng), t, rng.Range(-0.4f, 0.4f), rng.Range(0.05f, 0.2f), 0.1f);
        }
    });
}

std::vector<Wave> HuntFishMusic() {
    return Piece(112.0f, 4, 16, 303, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kPentaMinor, 69, 4, 16, 0.15f};
        PlayTune(s, MakeTune(shape, rng), beat, Timbre::Flute, -0.2f, 0.3f, rng);
        PlayDrum(s, {1.0f, 0, 0, 0, 0.5f, 0, 0, 0.3f}, 4, beat, 0.35f, rng); // a rowing stroke
        // At 112 bpm a beat is 0.536 s and a bar is 2.14 s.
        const float bar = 4.0f * beat;
        // A horn note every four bars, each lasting two bars, so the horn sounds half the time.
        for (float t = 0.0f; t < s.Seconds() - 1.0f; t += 4.0f * bar) {
            s.Place(Horn(Midi(45), 2.0f * bar), t, 0.3f, 0.18f, 0.4f);
        }
        for (float t = 0.5f; t < s.Seconds() - 1.0f; t += rng.Range(4.0f, 6.0f)) {
            s.Place(SeaWave(rng), t, rng.Range(-0.7f, 0.7f), 0.25f, 0.1f);
        }
        s.Place(Bird(BirdKind::Gull, rng), 9.0f, 0.7f, 0.3f, 0.5f);
        s.Place(Bird(BirdKind::Gull, rng), 25.0f, -0.5f, 0.25f, 0.5f);
    });
}

std::vector<Wave> FarmingMusic() {
    return Piece(112.0f, 3, 16, 404, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kMixolydian, 67, 3, 16, 0.05f};
        PlayTune(s, MakeTune(shape, rng), beat, Timbre::Lyre, 0.2f, 0.5f, rng);
        PlayAccompaniment(s, 55, 3, beat, 0.28f, rng);
        // Six half-beat steps in 3/4: a strong hit on the first beat and a lighter one on the
        // third.
        PlayDrum(s, {1.0f, 0, 0, 0, 0.4f, 0}, 3, beat, 0.07f, rng);
        for (float t = 1.0f; t < s.Seconds() - 1.0f; t += rng.Range(3.0f, 6.0f)) {
            s.Place(Bird(BirdKind::Trill, rng), t, rng.Range(-0.9f, 0.9f), 0.05f, 0.4f);
        }
    });
}

std::vector<Wave> IntroDrone() {
    // Built without Piece: a fixed 32 s with its own seed, so no tempo sets its length.
    Scene s(32.0f, true);
    Rng rng(505);
    s.Bed(Drone({Midi(38), Midi(45), Midi(50)}, s.BedSeconds(), 0.5f, rng), 0.0f, 0.2f);
    s.Bed(WindBed(s.BedSeconds(), 506, 0.3f, 0.2f), -0.3f, 0.25f);
    // Starts are 5 to 7 s apart and each wave lasts 4.5 to 6 s, so waves sometimes overlap and
    // sometimes leave a short gap.
    for (float t = 0.0f; t < 31.0f; t += rng.Range(5.0f, 7.0f)) {
        s.Place(SeaWave(rng), t, rng.Range(-0.8f, 0.8f), 0.35f, 0.1f);
    }
    return s.Finish(0.7f, 0.5f);
}

std::vector<Wave> IntroTune() {
    return Piece(60.0f, 4, 8, 606, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kDorian, 62, 4, 8, 0.05f};
        // The tune is made once and given to both instruments, so flute and lyre play it in
        // unison.
        const std::vector<Note> tune = MakeTune(shape, rng);
        PlayTune(s, tune, beat, Timbre::Flute, 0.1f, 0.4f, rng);
        PlayTune(s, tune, beat, Timbre::Lyre, -0.3f, 0.6f, rng);
        // A long low pluck on every second bar: bars 0, 2, 4 and 6.
        for (int bar = 0; bar < 8; bar += 2) {
            s.Place(Pluck(Midi(38), 6.0f, 0.3f, rng), static_cast<float>(bar) * 4.0f * beat, -0.2f,
                    0.8f, 0.4f);
        }
    });
}

std::vector<Wave> HallAmbience() {
    return Piece(80.0f, 4, 8, 707, [](Scene& s, float beat, Rng& rng) {
        const TuneShape shape{kDorian, 62, 4, 8, 0.2f};
        PlayTune(s, MakeTune(shape, rng), beat, Timbre::Lyre, 0.5f, 0.25f, rng);
        s.Bed(FireBed(s.BedSeconds(), 708), -0.2f, 0.08f);
        // Crackles are panned from -0.5 to 0.1, around the fire bed at -0.2.
        for (float t = 0.1f; t < s.Seconds(); t += rng.Range(0.08f, 0.6f)) {
            s.Place(Crackle(rng), t, rng.Range(-0.5f, 0.1f), rng.Range(0.05f, 0.25f), 0.1f);
        }
        // Table talk: several people, each now and then, some near and some across the hall.
        for (int p = 0; p < 6; ++p) {
            // Each of the six talkers starts within the first 4 s and speaks again every 6 to 10
            // s, stopping 3 s before the end. Only the last (p == 5) gets `true` for Talk's child
            // flag.
            for (float t = rng.Range(0.0f, 4.0f); t < s.Seconds() - 3.0f;
                 t += rng.Range(6.0f, 10.0f)) {
                s.Place(Talk(rng.Range(2.0f, 4.0f), p == 5, rng), t, rng.Range(-0.9f, 0.9f),
                        rng.Range(0.4f, 0.8f), 0.5f);
            }
        }
        for (float t = 2.0f; t < s.Seconds() - 1.0f; t += rng.Range(3.0f, 7.0f)) {
            s.Place(MalletKnock(rng), t, rng.Range(-0.8f, 0.8f), 0.03f, 0.4f); // cups on the table
        }
    });
}

} // namespace snd
