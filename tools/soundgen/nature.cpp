// SPDX-License-Identifier: GPL-3.0-or-later
#include "nature.h"

#include "voice.h"

#include <algorithm>
#include <cmath>

namespace snd {

// Rng and noise take different seeds from the same base, so the same seed always gives the same
// wind.
Wave WindBed(float seconds, std::uint64_t seed, float strength, float howl) {
    Rng rng(seed);
    PinkNoise noise(seed + 1);
    const Drift gust(rng, 0.07f + 0.08f * strength), tone(rng, 0.05f);
    const std::size_t n = Frames(seconds);
    Wave out(n);
    Biquad body, whistle;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float g = gust.At(t);
        // Filter coefficients are retuned every 32 frames, not every frame. The gust changes
        // slowly, so these steps follow it closely.
        if (i % 32 == 0) {
            body.Bandpass(250.0f + (500.0f + 700.0f * strength) * g, 0.8f);
            // A Q of 18 gives a narrow band, heard as a whistled tone rather than noise.
            whistle.Bandpass(420.0f + 380.0f * tone.At(t) + 200.0f * g, 18.0f);
        }
        const float x = noise();
        // Squaring the gust makes loud moments rarer. Since g·g is never negative, the level never
        // falls below 0.35.
        const float level = 0.35f + 0.65f * g * g;
        // The same noise sample feeds both filters. The whistle is scaled by g, so it rises only
        // in gusts.
        out[i] = level * (body(x) + howl * 2.5f * whistle(x) * g);
    }
    return out;
}

Wave SeaWave(Rng& rng) {
    const float len = rng.Range(4.5f, 6.0f);
    const float peak = rng.Range(1.2f, 1.8f);
    const std::size_t n = Frames(len);
    Wave out(n);
    PinkNoise noise(rng.Next());
    Biquad wash, fizz;
    fizz.Highpass(2500.0f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rise = std::clamp(t / peak, 0.0f, 1.0f);
        // A quadratic rise to the break, then exponential decay with a time constant of 0.3 of the
        // length. For a 5 s wave the level falls to 1/e 1.5 s after the break.
        const float env = t < peak ? rise * rise : std::exp(-(t - peak) / (0.3f * len));
        // A linear fade over the last 0.5 s brings the level to zero at the end, whatever the
        // decay has left.
        const float fade = std::min(1.0f, (len - t) / 0.5f);
        if (i % 32 == 0) {
            // The lowpass opens from 300 Hz toward 1900 Hz as the wave swells.
            wash.Lowpass(300.0f + 1600.0f * env, 0.7f);
        }
        const float x = noise();
        // After the break the water drains back through the pebbles: a fizzing tail.
        const float drain =
            t > peak ? std::exp(-(t - peak) / 1.2f) * (1.0f - std::exp(-(t - peak) / 0.3f)) : 0.0f;
        out[i] = fade * (env * wash(x) + 0.4f * drain * fizz(x));
    }
    return out;
}

Wave FireBed(float seconds, std::uint64_t seed) {
    Rng rng(seed);
    PinkNoise noise(seed + 7);
    const Drift flicker(rng, 0.3f);
    Biquad roar;
    // A single fixed lowpass keeps only the low roar. The flicker curve alone moves the level.
    roar.Lowpass(260.0f, 0.9f);
    Wave out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = roar(noise()) * (0.6f + 0.4f * flicker.At(t));
    }
    return out;
}

Wave Crackle(Rng& rng) {
    // Lasts 4 to 30 ms: a tiny burst of band-filtered white noise.
    const std::size_t n = Frames(rng.Range(0.004f, 0.03f));
    Wave out(n);
    Biquad tone;
    tone.Bandpass(rng.Range(1200.0f, 4500.0f), 1.5f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // Here t runs from 0 to nearly 1 across the crackle. The (1 - t) factor pulls the end
        // close to zero, so the pop does not stop on a step.
        out[i] = tone(rng.Bipolar()) * std::exp(-5.0f * t) * (1.0f - t);
    }
    return out;
}

Wave BrookBed(float seconds, std::uint64_t seed) {
    PinkNoise noise(seed);
    Biquad hiss;
    hiss.Bandpass(1800.0f, 0.6f);
    Rng rng(seed + 3);
    const Drift murmur(rng, 0.4f);
    Wave out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = hiss(noise()) * (0.7f + 0.3f * murmur.At(static_cast<float>(i) / kRate));
    }
    return out;
}

Wave Bubble(Rng& rng) {
    const float f0 = rng.Range(500.0f, 1600.0f);
    const float len = rng.Range(0.02f, 0.07f);
    Wave out(Frames(len));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The frequency rises linearly to 3.5 times f0 by the end. Accumulating phase keeps the
        // glide free of jumps.
        phase += f0 * (1.0f + 2.5f * t / len) / kRate; // a bubble's pitch rises as it closes
        out[i] =
            std::sin(kTwoPi * phase) * std::exp(-t / (0.35f * len)) * std::min(1.0f, t * 2000.0f);
    }
    return out;
}

Wave RainBed(float seconds, std::uint64_t seed) {
    PinkNoise noise(seed);
    Biquad hiss;
    hiss.Highpass(1500.0f, 0.6f);
    Wave out(Frames(seconds));
    for (float& v : out) {
        v = hiss(noise());
    }
    return out;
}

Wave Drop(Rng& rng) {
    Wave out(Frames(0.02f));
    Biquad tone;
    tone.Bandpass(rng.Range(2500.0f, 6000.0f), 3.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Decays with a 120-frame time constant within its 20 ms.
        out[i] = tone(rng.Bipolar()) * std::exp(-static_cast<float>(i) / 120.0f);
    }
    return out;
}

Wave InsectBed(float seconds, std::uint64_t seed) {
    Rng rng(seed);
    const Drift swarm(rng, 0.15f);
    Biquad wing;
    wing.Bandpass(4200.0f, 3.0f);
    Wave out(Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A 38 Hz amplitude pulse turns the filtered noise into a buzz.
        const float pulse = 0.5f + 0.5f * std::sin(kTwoPi * 38.0f * t);
        out[i] = wing(rng.Bipolar()) * pulse * swarm.At(t);
    }
    return out;
}

namespace {

// A whistled note: a sine gliding from `from` to `to` with a bell-shaped envelope.
void Chirp(Wave& out, float start, float len, float from, float to, float amp) {
    // The buffer grows to fit each note, so notes may start past the current end. Notes are added,
    // so overlaps mix.
    const std::size_t s = Frames(start), n = Frames(len);
    if (out.size() < s + n) {
        out.resize(s + n, 0.0f);
    }
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // The frequency glides linearly with u. Integrating it into phase avoids jumps as it
        // changes.
        phase += (from + (to - from) * u) / kRate;
        // sin² of πu is zero at both ends of the note and peaks in the middle.
        out[s + i] += amp * std::sin(kTwoPi * phase) * std::sin(kPi * u) * std::sin(kPi * u);
    }
}

} // namespace

Wave Bird(BirdKind kind, Rng& rng) {
    Wave out;
    switch (kind) {
    case BirdKind::Trill: { // a finch's fast run of falling notes
        const int notes = 6 + rng.Below(6);
        const float base = rng.Range(3500.0f, 5000.0f);
        for (int k = 0; k < notes; ++k) {
            // Each note is 2% lower than the one before and glides from 1.25 to 0.8 of its pitch.
            // Notes start every 70 ms and last 50 ms, leaving 20 ms gaps.
            const float f = base * (1.0f - 0.02f * static_cast<float>(k));
            Chirp(out, 0.07f * static_cast<float>(k), 0.05f, f * 1.25f, f * 0.8f, 0.5f);
        }
        // A longer closing note follows straight after the run.
        Chirp(out, 0.07f * static_cast<float>(notes), 0.18f, base * 1.1f, base * 0.6f, 0.6f);
        break;
    }
    case BirdKind::Warbler: { // a thrush-like phrase of varied notes, each sung twice
        float at = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float f = rng.Range(1800.0f, 3800.0f), g = f * rng.Range(0.7f, 1.4f);
            const float len = rng.Range(0.08f, 0.16f);
            for (int rep = 0; rep < 2; ++rep) {
                Chirp(out, at, len, f, g, 0.6f);
                // The repeat follows after a 50 ms gap; each pair is followed by a further 120 ms.
                at += len + 0.05f;
            }
            at += 0.12f;
        }
        break;
    }
    case BirdKind::Whistler: { // a blackbird's low fluting
        const float f = rng.Range(1400.0f, 2200.0f);
        Chirp(out, 0.0f, 0.25f, f, f * 1.12f, 0.7f);
        Chirp(out, 0.3f, 0.2f, f * 1.12f, f * 0.9f, 0.6f);
        Chirp(out, 0.55f, 0.35f, f * 0.95f, f * 1.3f, 0.5f);
        break;
    }
    case BirdKind::Cuckoo: { // two soft falling notes, a major third apart
        const float f = rng.Range(640.0f, 700.0f);
        Chirp(out, 0.0f, 0.22f, f, f * 0.98f, 0.8f);
        // 0.8 is the 4:5 ratio of a major third below.
        Chirp(out, 0.3f, 0.35f, f * 0.8f, f * 0.78f, 0.8f);
        break;
    }
    case BirdKind::Crow:
    case BirdKind::Gull: { // harsh calls: a buzzy voice through bright formants
        const bool crow = kind == BirdKind::Crow;
        const int calls = 2 + rng.Below(2);
        for (int k = 0; k < calls; ++k) {
            VoiceShape v;
            const float f = crow ? rng.Range(420.0f, 520.0f) : rng.Range(900.0f, 1100.0f);
            const float len = crow ? 0.3f : 0.25f;
            // Pitch rises 8% over the first 30% of the call, then falls to 0.85 (crow) or 0.7
            // (gull) of the start.
            v.pitch = {{0, f}, {len * 0.3f, f * 1.08f}, {len, f * (crow ? 0.85f : 0.7f)}};
            v.level = {{0, 0}, {0.03f, 1}, {len * 0.7f, 0.8f}, {len, 0}};
            v.f1 = {{0, crow ? 900.0f : 1500.0f}};
            v.f2 = {{0, crow ? 1500.0f : 2400.0f}};
            v.f3 = {{0, 3200.0f}};
            v.q = 3.0f;
            v.breath = crow ? 0.35f : 0.1f;
            v.brightness = 1.0f;
            // Each call gets its own Rng seeded from rng. This keeps rng's draws per call fixed,
            // however many draws Voice makes.
            Rng r(rng.Next());
            // Each call starts 0.15 s after the previous one ends.
            MixInto(out, Voice(v, r), Frames(static_cast<float>(k) * (len + 0.15f)), 1.0f);
        }
        break;
    }
    }
    return out;
}

Wave WolfHowl(Rng& rng) {
    VoiceShape v;
    const float f = rng.Range(380.0f, 440.0f);
    // A 3 s howl. It rises to 1.25 f in half a second, holds, then falls as the level reaches
    // zero.
    v.pitch = {{0, f * 0.8f}, {0.5f, f * 1.25f}, {2.2f, f * 1.2f}, {3.0f, f * 0.85f}};
    v.level = {{0, 0}, {0.4f, 0.9f}, {2.4f, 0.8f}, {3.0f, 0}};
    v.f1 = {{0, 500.0f}, {0.5f, 800.0f}, {3.0f, 600.0f}};
    v.f2 = {{0, 900.0f}, {0.5f, 1200.0f}, {3.0f, 900.0f}};
    v.f3 = {{0, 2600.0f}};
    v.q = 4.0f;
    v.breath = 0.04f;
    v.vibratoHz = 5.0f;
    v.vibratoDepth = 0.008f;
    v.brightness = 0.15f;
    return Voice(v, rng);
}

} // namespace snd
