// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include <algorithm>
#include <cmath>

namespace snd {

// Expects breakpoint times in rising order. When the interpolation runs, t0 <= t < t1, so t1 - t0
// is never zero. Example: {(0,0),(1,10)} at t 0.25 gives 2.5.
float At(const Envelope& env, float t) {
    if (env.empty()) {
        return 0.0f;
    }
    if (t <= env.front().first) {
        return env.front().second;
    }
    for (std::size_t i = 1; i < env.size(); ++i) {
        if (t < env[i].first) {
            const auto& [t0, v0] = env[i - 1];
            const auto& [t1, v1] = env[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return env.back().second;
}

float EndOf(const Envelope& env) {
    return env.empty() ? 0.0f : env.back().first;
}

Wave Voice(const VoiceShape& s, Rng& rng) {
    // Only the level envelope sets the length; a pitch or formant envelope that ends sooner holds
    // its last value.
    const std::size_t n = Frames(EndOf(s.level));
    Wave out(n);
    Biquad b1, b2, b3;
    OnePoleLowpass soften, wobble;
    soften.SetCutoff(800.0f + 5000.0f * s.brightness);
    wobble.SetCutoff(12.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 16 == 0) { // moving the filters every 16 frames is smooth enough
            b1.Bandpass(At(s.f1, t), s.q);
            b2.Bandpass(At(s.f2, t), s.q * 1.3f);
            b3.Bandpass(At(s.f3, t), s.q * 1.6f);
        }
        const float vib = 1.0f + s.vibratoDepth * std::sin(kTwoPi * s.vibratoHz * t) +
                          s.jitter * 30.0f * wobble(rng.Bipolar());
        // The phase grows by pitch times the vibrato and jitter factor each frame and is wrapped
        // into 0..1.
        phase += At(s.pitch, t) * vib / kRate;
        phase -= std::floor(phase);
        // A pulse that rises slowly and drops fast, like the glottis opening and closing.
        const float pulse = phase < 0.7f ? 0.5f - 0.5f * std::cos(kPi * phase / 0.7f)
                                         : 0.5f + 0.5f * std::cos(kPi * (phase - 0.7f) / 0.3f);
        // The pulse is centred on zero and smoothed by a lowpass running from 800 Hz at brightness
        // 0 to 5800 Hz at brightness 1. Then `breath` sets the share of noise in the mix.
        const float src = soften(pulse - 0.5f) * (1.0f - s.breath) + rng.Bipolar() * s.breath;
        // The three formants are summed with weights 1, 0.6 and 0.3, then scaled by the level.
        out[i] = At(s.level, t) * (b1(src) + 0.6f * b2(src) + 0.3f * b3(src));
    }
    return out;
}

} // namespace snd
