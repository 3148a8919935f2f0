// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snd {

Wave Pluck(float hz, float seconds, float brightness, Rng& rng) {
    const float period = static_cast<float>(kRate) / hz;
    // Example: 220 Hz gives a period of 200.45 frames, len = floor(199.95) = 199, frac = 0.95. The
    // 0.5 covers the half-sample delay of the two-point average below, and len never drops below
    // 2.
    const auto len = static_cast<std::size_t>(std::max(2.0f, std::floor(period - 0.5f)));
    // A one-pole allpass tunes the fractional part of the delay.
    const float frac = period - 0.5f - static_cast<float>(len);
    // For frac = 0.95, ap = 0.05 / 1.95 ≈ 0.026; the allpass adds the missing fraction of a
    // sample, so the pitch is not rounded to whole frames.
    const float ap = (1.0f - frac) / (1.0f + frac);
    Wave line(len);
    OnePoleLowpass shape;
    // The starting noise is lowpassed from 300 Hz (brightness 0) up to 6300 Hz (brightness 1),
    // which sets how bright the attack is.
    shape.SetCutoff(300.0f + 6000.0f * brightness);
    for (float& v : line) {
        v = shape(rng.Bipolar());
    }
    // Loss per round trip, so that the note falls by 60 dB in `seconds`.
    const float loss = std::pow(0.001f, 1.0f / (seconds * hz));
    Wave out(Frames(seconds));
    Biquad body;
    body.Bandpass(220.0f, 1.5f);
    float prev = 0.0f, apState = 0.0f;
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = line[at];
        // Averaging each sample with the one before damps high partials faster than low ones, and
        // `loss` sets the overall decay.
        const float avg = 0.5f * (x + prev) * loss;
        prev = x;
        const float y = ap * avg + apState;
        apState = avg - ap * y;
        line[at] = y;
        at = (at + 1) % len;
        // The raw line output is thickened by a broad 220 Hz band as a body resonance; the
        // filtered sample was already written back into the line.
        out[i] = x + 0.6f * body(x);
    }
    const std::size_t fade = Frames(0.05f);
    for (std::size_t i = 0; i < fade && i < out.size(); ++i) {
        // The last 50 ms ramp linearly to zero, and the final sample is exactly 0.
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

Wave Flute(float hz, float seconds, Rng& rng) {
    // An extra 0.25 s holds the release tail after the note's `seconds`.
    const std::size_t n = Frames(seconds + 0.25f);
    Wave out(n);
    Biquad breath;
    breath.Bandpass(hz * 2.0f, 4.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.08f);
        const float release = t < seconds ? 1.0f : std::max(0.0f, 1.0f - (t - seconds) / 0.25f);
        // Vibrato fades in from nothing at 0.3 s to 0.6 % depth at 0.7 s, at 5.2 Hz.
        const float vibDepth = 0.006f * std::clamp((t - 0.3f) / 0.4f, 0.0f, 1.0f);
        phase += hz * (1.0f + vibDepth * std::sin(kTwoPi * 5.2f * t)) / kRate;
        // Wrapping the phase to 0..1 keeps float precision on long notes.
        phase -= std::floor(phase);
        const float tone = std::sin(kTwoPi * phase) + 0.25f * std::sin(2.0f * kTwoPi * phase) +
                           0.08f * std::sin(3.0f * kTwoPi * phase);
        const float chiff = std::exp(-t / 0.04f);
        // Breath noise sits at the second harmonic; the chiff lifts its weight from 0.25 to 1.75
        // at the onset, decaying with a 40 ms time constant.
        const float noise = breath(rng.Bipolar()) * (0.25f + 1.5f * chiff);
        out[i] = attack * release * (tone + noise) * 0.5f;
    }
    return out;
}

Wave Horn(float hz, float seconds) {
    const std::size_t n = Frames(seconds);
    Wave out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The envelope is 0 at both ends and 1 at the middle; it is squared below for a softer
        // swell.
        const float env = std::sin(kPi * t / seconds);
        const float bright = 0.3f + 0.5f * env;
        float v = 0.0f;
        float amp = 1.0f;
        for (int k = 1; k <= 6; ++k) {
            v += amp * std::sin(kTwoPi * hz * static_cast<float>(k) * t);
            // Harmonic k gets bright^(k-1), so with brightness going from 0.3 at the edges to 0.8
            // in the middle the tone opens as it swells.
            amp *= bright;
        }
        out[i] = 0.4f * env * env * v;
    }
    return out;
}

Wave Drone(const std::vector<float>& hz, float seconds, float brightness, Rng& rng) {
    const std::size_t n = Frames(seconds);
    Wave out(n, 0.0f);
    for (float f : hz) {
        for (int copy = 0; copy < 2; ++copy) {
            // Two copies per pitch, detuned by ±0.1 %, beat slowly against each other; each has
            // its own Drift and random start phases.
            const float detune = copy == 0 ? 0.999f : 1.001f;
            const Drift swell(rng, 0.05f);
            float phase[8] = {};
            for (float& p : phase) {
                p = rng.Uniform();
            }
            for (std::size_t i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                float v = 0.0f, amp = 1.0f;
                for (int k = 0; k < 8; ++k) {
                    const float pk = f * detune * static_cast<float>(k + 1);
                    // Partials rise with k, so the first one above 8 kHz ends the loop for this
                    // sample.
                    if (pk > 8000.0f) {
                        break;
                    }
                    phase[k] += pk / kRate;
                    phase[k] -= std::floor(phase[k]);
                    v += amp * std::sin(kTwoPi * phase[k]);
                    amp *= brightness;
                }
                // The swell moves each copy's level between 0.6 and 1.0.
                out[i] += v * (0.6f + 0.4f * swell.At(t)) * 0.25f;
            }
        }
    }
    return out;
}

Wave Drum(float accent, Rng& rng) {
    const std::size_t n = Frames(0.6f);
    Wave out(n);
    Biquad skin;
    skin.Bandpass(900.0f, 1.2f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Pitch glides from 130 Hz down to 70 Hz with a 30 ms time constant, the drum's thump.
        phase += (70.0f + 60.0f * std::exp(-t / 0.03f)) / kRate;
        // Accent lengthens the boom's decay from 0.12 s to 0.22 s; the level factor below runs
        // from 0.5 to 1.0.
        const float boom = std::sin(kTwoPi * phase) * std::exp(-t / (0.12f + 0.1f * accent));
        const float slap = skin(rng.Bipolar()) * std::exp(-t / 0.015f);
        out[i] = (0.5f + 0.5f * accent) * (boom + 0.5f * slap);
    }
    return out;
}

Wave CowBell(float hz, Rng& rng) {
    static const float ratios[] = {1.0f, 1.52f, 2.37f, 3.11f, 4.2f};
    const std::size_t n = Frames(1.2f);
    Wave out(n, 0.0f);
    for (int k = 0; k < 5; ++k) {
        const float f = hz * ratios[k] * rng.Range(0.99f, 1.01f);
        // Partial k decays faster and is quieter: the fundamental over 0.35 s at full level, the
        // fifth over about 0.12 s at 1/5.
        const float decay = 0.35f / (1.0f + 0.5f * static_cast<float>(k));
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            out[i] += std::sin(kTwoPi * f * t) * std::exp(-t / decay) / static_cast<float>(k + 1);
        }
    }
    // 40 frames is about 0.9 ms at 44.1 kHz.
    for (std::size_t i = 0; i < 40 && i < n; ++i) { // a tiny attack instead of a step
        out[i] *= static_cast<float>(i) / 40.0f;
    }
    return out;
}

} // namespace snd
