// SPDX-License-Identifier: GPL-3.0-or-later
#include "people.h"

#include "mastering.h"
#include "voice.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// Talk picks from these by index, so reordering them changes what a given seed produces.
const Vowel kVowels[] = {kVowelA, kVowelE, kVowelI, kVowelO, kVowelU};

// Adds one formant target at time t to each of the three tracks. `scale` raises all three together
// for higher voices.
void SetVowel(VoiceShape& v, float t, const Vowel& w, float scale) {
    v.f1.emplace_back(t, w.f1 * scale);
    v.f2.emplace_back(t, w.f2 * scale);
    v.f3.emplace_back(t, w.f3 * scale);
}

// One member of the crowd: a shout ("hei!", "hurra!", a long "aah") or a "buuh".
Wave CrowdMember(bool cheer, Rng& rng) {
    VoiceShape v;
    // About 45% of the crowd are women, with higher pitch and formants raised by 15%.
    const bool woman = rng.Uniform() < 0.45f;
    const float f = woman ? rng.Range(200.0f, 290.0f) : rng.Range(100.0f, 150.0f);
    const float scale = woman ? 1.15f : 1.0f;
    const float len = cheer ? rng.Range(0.9f, 2.2f) : rng.Range(1.2f, 2.0f);
    if (cheer) {
        const bool hurra = rng.Uniform() < 0.5f;
        if (hurra) { // "hu-rra!": a short, low syllable then a long, high one
            // Pitch steps up 40% at 0.28 s for the second syllable, then sags to 1.1 f by the end.
            v.pitch = {{0, f}, {0.18f, f}, {0.28f, f * 1.4f}, {len, f * 1.1f}};
            // The dip to 0.15 at 0.2 s separates the two syllables while the vowel moves from U to
            // A.
            v.level = {{0, 0},       {0.03f, 0.7f},      {0.16f, 0.5f}, {0.2f, 0.15f},
                       {0.3f, 1.0f}, {len * 0.8f, 0.7f}, {len, 0}};
            SetVowel(v, 0.0f, kVowelU, scale);
            SetVowel(v, 0.2f, kVowelU, scale);
            SetVowel(v, 0.3f, kVowelA, scale);
        } else {
            v.pitch = {{0, f * 1.1f}, {0.1f, f * 1.45f}, {len, f * 1.05f}};
            v.level = {{0, 0}, {0.04f, 1.0f}, {len * 0.7f, 0.7f}, {len, 0}};
            const Vowel& w = rng.Uniform() < 0.5f ? kVowelA : kVowelE;
            // Starts on E and by 0.12 s either moves to A or stays on E.
            SetVowel(v, 0.0f, kVowelE, scale);
            SetVowel(v, 0.12f, w, scale);
        }
        v.vibratoHz = rng.Range(5.0f, 7.0f);
        v.vibratoDepth = 0.02f;
        v.breath = 0.15f;
        v.brightness = 0.8f;
    } else { // "buuuh", falling, with a soft lip-plosive start
        // Pitch sags 5% early, then falls to 0.8 f. The vowel glides from U to O over the whole
        // call.
        v.pitch = {{0, f * 1.05f}, {len * 0.3f, f}, {len, f * 0.8f}};
        v.level = {{0, 0}, {0.02f, 0.9f}, {0.3f, 1.0f}, {len * 0.75f, 0.8f}, {len, 0}};
        SetVowel(v, 0.0f, kVowelU, scale);
        SetVowel(v, len, kVowelO, scale);
        v.vibratoHz = rng.Range(4.0f, 6.0f);
        v.vibratoDepth = 0.01f;
        v.breath = 0.12f;
        v.brightness = 0.5f;
    }
    v.q = 5.0f;
    v.jitter = 0.004f;
    return Voice(v, rng);
}

Wave Clap(Rng& rng) {
    Wave out(Frames(0.06f));
    Biquad tone;
    tone.Bandpass(rng.Range(900.0f, 1800.0f), 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // 60 ms of band-limited noise, decaying with a 300-frame time constant.
        out[i] = tone(rng.Bipolar()) * std::exp(-static_cast<float>(i) / 300.0f);
    }
    return out;
}

} // namespace

std::vector<Wave> Crowd(bool cheer, int people, float seconds, std::uint64_t seed) {
    Rng rng(seed);
    // A panned stereo mix and a mono dry sum are built side by side. Only the dry sum goes to the
    // reverb.
    std::vector<Wave> out(2, Wave(Frames(seconds), 0.0f));
    Wave dry(Frames(seconds), 0.0f);
    auto place = [&](const Wave& w, float at, float pan, float gain) {
        const std::size_t s = Frames(at);
        // Equal-power pan. Pan -1 gives l = 1, r = 0; pan 0 gives 0.707 on each side; pan 1 gives
        // l = 0, r = 1.
        const float l = std::cos((pan + 1.0f) * kPi / 4.0f),
                    r = std::sin((pan + 1.0f) * kPi / 4.0f);
        // Any sound running past the end is cut off at the buffer length.
        for (std::size_t i = 0; i < w.size() && s + i < dry.size(); ++i) {
            const float x = gain * TailGain(i, w.size()) * w[i];
            out[0][s + i] += l * x;
            out[1][s + i] += r * x;
            dry[s + i] += x;
        }
    };
    for (int p = 0; p < people; ++p) {
        // Boos start within 0.35 s and cheers within 0.5 s, so the crowd reacts together.
        const float onset = rng.Range(0.0f, cheer ? 0.5f : 0.35f);
        place(CrowdMember(cheer, rng), onset, rng.Bipolar() * 0.8f, rng.Range(0.5f, 1.0f));
        // About 40% of cheerers shout again 1 to 1.6 s after their first shout, at a fixed 0.6
        // gain.
        if (cheer && rng.Uniform() < 0.4f) { // some shout twice
            place(CrowdMember(true, rng), onset + rng.Range(1.0f, 1.6f), rng.Bipolar() * 0.8f,
                  0.6f);
        }
    }
    if (cheer) {
        // Eight claps per person, scattered over the whole length.
        for (int c = 0; c < people * 8; ++c) {
            const float t = rng.Range(0.2f, seconds - 0.4f);
            // Claps in the last 1.1 s fade linearly. The latest possible clap, 0.4 s before the
            // end, plays at 1/8 level.
            const float fade = std::min(1.0f, (seconds - 0.3f - t) / 0.8f);
            place(Clap(rng), t, rng.Bipolar() * 0.9f, 0.5f * fade * rng.Range(0.5f, 1.0f));
        }
    }
    // A zero tail leaves the wet channels as long as dry, so the loop below reads room over the
    // same range.
    const std::vector<Wave> room = Reverb(dry, 0.6f, 0.4f, 0.0f);
    for (int c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The wet sound is added at half level onto the panned dry mix.
            out[static_cast<std::size_t>(c)][i] += 0.5f * room[static_cast<std::size_t>(c)][i];
        }
        // A 5 ms fade-in and a 0.4 s fade-out so the one-shot starts and ends without a step.
        FadeEdges(out[static_cast<std::size_t>(c)], 0.005f, 0.4f);
    }
    return out;
}

Wave Talk(float seconds, bool child, Rng& rng) {
    VoiceShape v;
    const bool woman = rng.Uniform() < 0.5f;
    // Children, women and men have separate pitch ranges. Formants are raised 25% for children and
    // 12% for women.
    const float f = child   ? rng.Range(260.0f, 330.0f)
                    : woman ? rng.Range(180.0f, 230.0f)
                            : rng.Range(100.0f, 135.0f);
    const float scale = child ? 1.25f : woman ? 1.12f : 1.0f;
    float t = 0.0f;
    v.level.emplace_back(0.0f, 0.0f);
    // Adds phrases of syllables while more than 0.6 s remains. The check runs only at the start of
    // each phrase.
    while (t < seconds - 0.6f) {
        const int syllables = 3 + rng.Below(6);
        for (int s = 0; s < syllables; ++s) {
            const float len = rng.Range(0.1f, 0.22f);
            const float u = static_cast<float>(s) / static_cast<float>(syllables);
            // Pitch falls across the phrase from 1.15 f toward 0.85 f, with a small random offset
            // on each syllable.
            v.pitch.emplace_back(t, f * (1.15f - 0.3f * u) * rng.Range(0.95f, 1.08f));
            // The vowel target lands 30 ms into the syllable, after the consonant dip.
            SetVowel(v, t + 0.03f, kVowels[rng.Below(5)], scale);
            v.level.emplace_back(t + 0.03f, rng.Range(0.6f, 1.0f));
            v.level.emplace_back(t + len - 0.03f, rng.Range(0.5f, 0.9f));
            v.level.emplace_back(t + len, 0.15f); // a consonant between syllables
            t += len;
        }
        // Two zero-level points hold silence across the 0.3 to 0.9 s pause between phrases.
        v.level.emplace_back(t + 0.05f, 0.0f);
        t += rng.Range(0.3f, 0.9f);
        v.level.emplace_back(t, 0.0f);
    }
    v.level.emplace_back(seconds, 0.0f);
    // When `seconds` is 0.6 or less no phrase is made. One pitch and one vowel point give Voice a
    // shape, and the level stays at zero throughout.
    if (v.pitch.empty()) {
        v.pitch.emplace_back(0.0f, f);
        SetVowel(v, 0.0f, kVowelA, scale);
    }
    v.q = 5.0f;
    v.breath = 0.1f;
    v.jitter = 0.003f;
    v.brightness = 0.5f;
    return Voice(v, rng);
}

Wave AnvilStrike(float strength, Rng& rng) {
    static const float ratios[] = {1.0f, 2.72f, 5.1f, 8.3f, 11.9f};
    const float base = rng.Range(820.0f, 900.0f);
    Wave out(Frames(1.3f), 0.0f);
    for (int k = 0; k < 5; ++k) {
        const float f = base * ratios[k];
        // Higher partials die faster. At strength 1 the base decays with 0.9 s and the fifth
        // partial with 0.9 / 4.2 = 0.21 s.
        const float decay = (0.5f + 0.4f * strength) / (1.0f + 0.8f * static_cast<float>(k));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            out[i] += std::sin(kTwoPi * f * t) * std::exp(-t / decay) /
                      (1.0f + 1.5f * static_cast<float>(k * k));
        }
    }
    Biquad hit;
    hit.Bandpass(3000.0f, 0.8f);
    // The impact noise decays with a 60-frame time constant, so it has died to about 0.1% by frame
    // 400.
    for (std::size_t i = 0; i < 400; ++i) { // the hammer face meeting the iron
        out[i] += 1.5f * hit(rng.Bipolar()) * std::exp(-static_cast<float>(i) / 60.0f);
    }
    for (float& v : out) {
        // Strength also sets the overall level, from 0.4 at 0 to 1.0 at 1.
        v *= 0.4f + 0.6f * strength;
    }
    return out;
}

namespace {

// A struck piece of wood: a few damped modes and a short noisy impact.
Wave WoodHit(const float* modes, int count, float decay, float noiseHz, Rng& rng) {
    Wave out(Frames(0.35f), 0.0f);
    for (int k = 0; k < count; ++k) {
        // Each mode is detuned by up to 3%, so repeated hits differ.
        const float f = modes[k] * rng.Range(0.97f, 1.03f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            out[i] += std::sin(kTwoPi * f * t) *
                      std::exp(-t / (decay / (1.0f + 0.4f * static_cast<float>(k))));
        }
    }
    Biquad crack;
    crack.Bandpass(noiseHz, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The crack decays with a 180-frame time constant.
        out[i] += 2.0f * crack(rng.Bipolar()) * std::exp(-static_cast<float>(i) / 180.0f);
    }
    return out;
}

} // namespace

Wave AdzeChop(Rng& rng) {
    static const float modes[] = {190.0f, 430.0f, 780.0f, 1350.0f};
    // A shorter decay and a higher crack than MalletKnock.
    return WoodHit(modes, 4, 0.05f, 2200.0f, rng);
}

Wave MalletKnock(Rng& rng) {
    static const float modes[] = {240.0f, 610.0f, 1020.0f};
    return WoodHit(modes, 3, 0.09f, 900.0f, rng);
}

Wave Splash(Rng& rng) {
    const float len = rng.Range(0.35f, 0.6f);
    Wave out(Frames(len));
    PinkNoise noise(rng.Next());
    Biquad body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) {
            // The band centre sweeps from 2000 Hz down toward 600 Hz with a 0.12 s time constant,
            // retuned every 32 frames.
            body.Bandpass(600.0f + 1400.0f * std::exp(-t / 0.12f), 1.2f);
        }
        // A 10 ms linear attack, then decay with a time constant of 0.3 of the length.
        out[i] = body(noise()) * std::min(1.0f, t / 0.01f) * std::exp(-t / (0.3f * len));
    }
    for (int b = 0; b < 6; ++b) { // droplets and bubbles after the slosh
        const float at = rng.Range(0.03f, len * 0.8f);
        Wave drop(Frames(0.04f));
        const float f = rng.Range(700.0f, 1800.0f);
        float phase = 0.0f;
        for (std::size_t i = 0; i < drop.size(); ++i) {
            // Pitch rises by 20·f per second, ending about 1.8 times higher after the 40 ms
            // droplet.
            phase += f * (1.0f + 20.0f * static_cast<float>(i) / kRate) / kRate;
            drop[i] = std::sin(kTwoPi * phase) * std::exp(-static_cast<float>(i) / 300.0f);
        }
        // Droplets land between 30 ms and 80% of the splash, mixed in at quarter level.
        MixInto(out, drop, Frames(at), 0.25f);
    }
    return out;
}

Wave Scrub(Rng& rng) {
    const float len = rng.Range(0.22f, 0.32f);
    Wave out(Frames(len));
    Biquad cloth;
    cloth.Bandpass(rng.Range(1400.0f, 2200.0f), 0.9f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        // A half-sine envelope: silent at both ends, loudest at the middle.
        out[i] = cloth(rng.Bipolar()) * std::sin(kPi * u);
    }
    return out;
}

Wave BroomStroke(Rng& rng) {
    const float len = rng.Range(0.45f, 0.6f);
    Wave out(Frames(len));
    Biquad twigs, dust;
    twigs.Highpass(2500.0f, 0.7f);
    dust.Bandpass(rng.Range(900.0f, 1300.0f), 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        // Raising u to 0.7 moves the peak earlier. The sine peaks where u^0.7 = 0.5, at u ≈ 0.37,
        // so the stroke swells fast and tails off slowly; the 1.5 power narrows the peak.
        const float env = std::pow(std::sin(kPi * std::pow(u, 0.7f)), 1.5f);
        const float x = rng.Bipolar();
        // The same noise sample feeds both filters: a high twig layer plus a softer mid-band
        // layer.
        out[i] = env * (twigs(x) + 0.5f * dust(x));
    }
    return out;
}

Wave Click() {
    // A short, dry wooden tick: two damped partials, 40 ms.
    Wave out(Frames(0.04f));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = (std::sin(kTwoPi * 1900.0f * t) + 0.5f * std::sin(kTwoPi * 3300.0f * t)) *
                 std::exp(-t / 0.006f) * std::min(1.0f, t * 8000.0f);
    }
    return out;
}

} // namespace snd
