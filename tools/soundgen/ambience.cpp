// SPDX-License-Identifier: GPL-3.0-or-later
#include "ambience.h"

#include "animals.h"
#include "nature.h"
#include "people.h"
#include "scene.h"

namespace snd {

namespace {

// Birds of the given kinds at random times, each somewhere in the stereo field.
void Birds(Scene& s, std::initializer_list<BirdKind> kinds, float every, float gain, Rng& rng) {
    // The first bird falls somewhere in the first `every` seconds and later gaps run from 0.4 to
    // 1.6 times `every`, so the mean spacing is `every`. With every = 5 in the 30 s village scene
    // that is about six birds, and none starts at or after the scene's end.
    for (float t = rng.Range(0.0f, every); t < s.Seconds();
         t += rng.Range(0.4f * every, 1.6f * every)) {
        // Picks one of the given kinds with equal chance; with a single kind, Below returns 0.
        const BirdKind kind = *(kinds.begin() + rng.Below(static_cast<int>(kinds.size())));
        // Each bird gets its own pan between -0.9 and 0.9 and half to full of `gain`.
        s.Place(Bird(kind, rng), t, rng.Range(-0.9f, 0.9f), gain * rng.Range(0.5f, 1.0f), 0.35f);
    }
}

} // namespace

std::vector<Wave> VillageAmbience() {
    Scene s(30.0f, true);
    // One seeded generator feeds every random choice below in call order, so inserting or
    // reordering a draw changes every later sound of this scene.
    Rng rng(11);
    s.Bed(WindBed(s.BedSeconds(), 12, 0.15f, 0.0f), 0.0f, 0.05f);
    // Five speakers; `p >= 3` is true for the last two only (p = 3 and 4).
    for (int p = 0; p < 5; ++p) {
        // Each speaker first talks within 5 s, then again every 5 to 9 s, about four to six times
        // in 30 s.
        for (float t = rng.Range(0.0f, 5.0f); t < s.Seconds(); t += rng.Range(5.0f, 9.0f)) {
            s.Place(Talk(rng.Range(1.5f, 3.5f), p >= 3, rng), t, rng.Range(-0.9f, 0.9f),
                    rng.Range(0.3f, 0.6f), 0.5f);
        }
    }
    // The inner bound is redrawn at every check, so a cluster holds at least 3 and at most 6
    // clucks, 0.18 s apart with up to 50 ms of jitter.
    for (float t = 2.0f; t < s.Seconds(); t += rng.Range(4.0f, 8.0f)) { // hens pecking about
        for (int k = 0; k < 3 + rng.Below(4); ++k) {
            s.Place(HenCluck(rng), t + 0.18f * static_cast<float>(k) + rng.Range(0.0f, 0.05f), 0.5f,
                    0.2f, 0.3f);
        }
    }
    // Groups stop 3 s before the end so the three strikes, spanning 1.1 s, fit; the third strike
    // is the lighter one.
    for (float t = 4.0f; t < s.Seconds() - 3.0f; t += rng.Range(8.0f, 11.0f)) { // the smithy
        for (int k = 0; k < 3; ++k) {
            s.Place(AnvilStrike(k == 2 ? 0.5f : 1.0f, rng), t + 0.55f * static_cast<float>(k),
                    -0.7f, 0.015f, 0.6f);
        }
    }
    s.Place(CowMoo(rng), 13.0f, 0.8f, 0.4f, 0.6f);
    // Two barks 0.35 s apart, the second a little quieter.
    s.Place(DogBark(rng), 21.0f, -0.4f, 0.12f, 0.5f);
    s.Place(DogBark(rng), 21.35f, -0.4f, 0.1f, 0.5f);
    // Birds are drawn last, after every other use of `rng` in this scene.
    Birds(s, {BirdKind::Trill, BirdKind::Warbler}, 5.0f, 0.03f, rng);
    return s.Finish(0.4f, 0.6f);
}

std::vector<Wave> SummerAmbience() {
    Scene s(24.0f, true);
    Rng rng(21);
    s.Bed(WindBed(s.BedSeconds(), 22, 0.1f, 0.0f), 0.0f, 0.12f);
    s.Bed(InsectBed(s.BedSeconds(), 23), 0.4f, 0.03f);
    // A mean spacing of 1.2 s makes summer birdsong far denser than the village's 5 s.
    Birds(s, {BirdKind::Trill, BirdKind::Warbler, BirdKind::Whistler}, 1.2f, 0.12f, rng);
    return s.Finish(0.5f, 0.5f);
}

std::vector<Wave> AutumnAmbience() {
    Scene s(24.0f, true);
    Rng rng(31);
    s.Bed(WindBed(s.BedSeconds(), 32, 0.5f, 0.1f), 0.0f, 0.3f);
    s.Bed(RainBed(s.BedSeconds(), 33), 0.0f, 0.05f);
    // Drops every 0.05 to 0.4 s, about a hundred over 24 s, across the full -1 to 1 pan range.
    for (float t = 0.0f; t < s.Seconds(); t += rng.Range(0.05f, 0.4f)) {
        s.Place(Drop(rng), t, rng.Range(-1.0f, 1.0f), 0.1f, 0.1f);
    }
    Birds(s, {BirdKind::Crow}, 7.0f, 0.3f, rng);
    for (int k = 0; k < 7; ++k) { // a skein of geese passing over, from left to right
        const float t = 10.0f + 0.35f * static_cast<float>(k) + rng.Range(0.0f, 0.1f);
        // Pan steps from -0.8 at k = 0 to 0.7 at k = 6, while starts run from 10 s to about 12.2
        // s.
        s.Place(GooseHonk(rng), t, -0.8f + 0.25f * static_cast<float>(k), 0.3f, 0.5f);
    }
    return s.Finish(0.6f, 0.5f);
}

std::vector<Wave> WinterAmbience() {
    Scene s(24.0f, true);
    Rng rng(41);
    s.Bed(WindBed(s.BedSeconds(), 42, 0.85f, 0.6f), -0.2f, 0.3f);
    s.Bed(WindBed(s.BedSeconds(), 43, 0.7f, 0.3f), 0.3f, 0.25f);
    s.Place(WolfHowl(rng), 8.0f, 0.7f, 0.15f, 0.8f);
    // The second howl follows 1.5 s later and a little quieter.
    s.Place(WolfHowl(rng), 9.5f, 0.5f, 0.1f, 0.8f);
    s.Place(Bird(BirdKind::Crow, rng), 18.0f, -0.6f, 0.2f, 0.5f);
    return s.Finish(0.8f, 0.3f);
}

std::vector<Wave> SpringAmbience() {
    Scene s(24.0f, true);
    Rng rng(51);
    s.Bed(BrookBed(s.BedSeconds(), 52), -0.4f, 0.08f);
    s.Bed(WindBed(s.BedSeconds(), 53, 0.2f, 0.0f), 0.2f, 0.1f);
    for (float t = 0.0f; t < s.Seconds(); t += rng.Range(0.02f, 0.12f)) {
        // Bubbles every 0.02 to 0.12 s, all panned left of centre between -0.7 and -0.1.
        s.Place(Bubble(rng), t, rng.Range(-0.7f, -0.1f), 0.05f * rng.Range(0.3f, 1.0f), 0.2f);
    }
    // Pairs start at 3, 12 and 21 s; the loop ends before 22 s, so the last pair's second call at
    // 22 s still fits in the 24 s scene.
    for (float t = 3.0f; t < s.Seconds() - 2.0f; t += 9.0f) {
        s.Place(Bird(BirdKind::Cuckoo, rng), t, 0.6f, 0.08f, 0.5f);
        s.Place(Bird(BirdKind::Cuckoo, rng), t + 1.0f, 0.6f, 0.07f, 0.5f);
    }
    Birds(s, {BirdKind::Trill, BirdKind::Warbler}, 2.0f, 0.1f, rng);
    return s.Finish(0.5f, 0.5f);
}

} // namespace snd
