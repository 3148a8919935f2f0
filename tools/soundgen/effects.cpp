// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects.h"

#include "animals.h"
#include "mastering.h"
#include "nature.h"
#include "people.h"

namespace snd {

namespace {

// A mono one-shot: sounds placed in time, a touch of room, soft ends.
class Shot {
  public:
    // The length is fixed here; unlike MixInto, Add never grows the buffer.
    explicit Shot(float seconds) : out_(Frames(seconds), 0.0f) {}
    void Add(const Wave& w, float at, float gain) {
        // Samples falling past the end are dropped; the tail fade still follows `w`'s own last 10
        // ms, not the cut point.
        for (std::size_t i = 0, s = Frames(at); i < w.size() && s + i < out_.size(); ++i) {
            out_[s + i] += gain * TailGain(i, w.size()) * w[i];
        }
    }
    Wave Finish(float room) {
        // Reverb must give at least two channels, each at least as long as `out_`; their average
        // is mixed in scaled by `room`, so room 0 leaves the dry sound unchanged.
        const std::vector<Wave> wet = Reverb(out_, 0.4f, 0.5f, 0.0f);
        for (std::size_t i = 0; i < out_.size(); ++i) {
            out_[i] += room * 0.5f * (wet[0][i] + wet[1][i]);
        }
        FadeEdges(out_, 0.003f, 0.15f);
        return out_;
    }

  private:
    Wave out_;
};

} // namespace

// Each effect seeds its own generator (61 to 69 here), so every file is reproducible on its own.
Wave ElkEffect() {
    Rng rng(61);
    Shot s(2.6f);
    s.Add(ElkCall(rng), 0.05f, 1.0f);
    return s.Finish(0.6f); // heard across the forest
}

Wave WindGustEffect() {
    Wave w = WindBed(2.6f, 62, 0.9f, 0.5f);
    for (std::size_t i = 0; i < w.size(); ++i) { // one gust: swell, then die away
        const float u = static_cast<float>(i) / static_cast<float>(w.size());
        // u^0.6 reaches 0.5 at u ≈ 0.31, so the gust peaks about 0.8 s into its 2.6 s and dies to
        // near silence at the end.
        w[i] *= std::sin(kPi * std::pow(u, 0.6f));
    }
    Shot s(2.6f);
    s.Add(w, 0.0f, 1.0f);
    return s.Finish(0.0f);
}

Wave BoatBuildingEffect() {
    Rng rng(63);
    Shot s(2.8f);
    // Three chops half a second apart, then two knocks.
    const float chops[] = {0.05f, 0.55f, 1.05f};
    for (float t : chops) {
        s.Add(AdzeChop(rng), t, 1.0f);
    }
    s.Add(MalletKnock(rng), 1.7f, 0.8f); // driving a rivet home
    s.Add(MalletKnock(rng), 2.0f, 0.9f);
    return s.Finish(0.3f);
}

Wave HammerEffect() {
    Rng rng(64);
    Shot s(2.8f);
    // Pairs of start time and strike strength: heavy blows at 0, 0.75 and 1.5 s, with light taps
    // between them.
    const float strikes[][2] = {
        {0.02f, 1.0f}, {0.5f, 0.35f}, {0.75f, 1.0f}, {1.25f, 0.35f}, {1.5f, 1.0f}};
    for (const auto& st : strikes) { // a heavy blow, then a light tap on the anvil's face
        s.Add(AnvilStrike(st[1], rng), st[0], 0.8f);
    }
    return s.Finish(0.25f);
}

Wave GeeseEffect() {
    Rng rng(65);
    Shot s(2.2f);
    float t = 0.02f;
    // Six honks alternating full and 0.7 gain; the last starts by 1.92 s at most, so even a 0.28 s
    // honk ends by 2.2 s.
    for (int k = 0; k < 6; ++k) {
        s.Add(GooseHonk(rng), t, k % 2 == 0 ? 1.0f : 0.7f);
        t += rng.Range(0.22f, 0.38f);
    }
    return s.Finish(0.2f);
}

Wave WashingEffect() {
    Rng rng(66);
    Shot s(2.8f);
    s.Add(Splash(rng), 0.02f, 1.0f);
    for (int k = 0; k < 5; ++k) { // rubbing the cloth on the washboard stone
        // Scrubs at 0.6, 0.9, 1.2, 1.5 and 1.8 s, between the two splashes.
        s.Add(Scrub(rng), 0.6f + 0.3f * static_cast<float>(k), 0.5f);
    }
    s.Add(Splash(rng), 2.1f, 0.9f);
    return s.Finish(0.2f);
}

Wave CowEffect() {
    Rng rng(67);
    Shot s(2.4f);
    s.Add(CowMoo(rng), 0.02f, 1.0f);
    return s.Finish(0.3f);
}

Wave SweepingEffect() {
    Rng rng(68);
    Shot s(2.2f);
    for (int k = 0; k < 3; ++k) {
        // Strokes start at 0.05, 0.75 and 1.45 s.
        s.Add(BroomStroke(rng), 0.05f + 0.7f * static_cast<float>(k), 1.0f);
    }
    return s.Finish(0.15f);
}

Wave DogEffect() {
    Rng rng(69);
    Shot s(1.6f);
    // Two quick barks 0.3 s apart, then a third after a pause.
    const float barks[] = {0.02f, 0.32f, 0.9f};
    for (float t : barks) {
        s.Add(DogBark(rng), t, 1.0f);
    }
    return s.Finish(0.3f);
}

Wave ClickEffect() {
    return Click();
}

std::vector<Wave> CheerEffect() {
    return Crowd(true, 40, 3.0f, 70);
}
std::vector<Wave> BooEffect() {
    return Crowd(false, 35, 2.6f, 71);
}

} // namespace snd
