// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp.h"

#include <algorithm>

namespace snd {

namespace {
struct Cookbook {
    float cosw, alpha;
    Cookbook(float hz, float q) {
        // The frequency is capped at 0.45 of the rate (19845 Hz), keeping w below pi; q must not
        // be zero, since alpha divides by it.
        const float w = kTwoPi * std::min(hz, 0.45f * kRate) / kRate;
        cosw = std::cos(w);
        alpha = std::sin(w) / (2.0f * q);
    }
};
} // namespace

void Biquad::Lowpass(float hz, float q) {
    const Cookbook c(hz, q);
    const float a0 = 1.0f + c.alpha;
    // Every coefficient is divided by a0 up front, so Biquad::operator() needs no division per
    // sample.
    b0 = (1.0f - c.cosw) / 2.0f / a0;
    b1 = (1.0f - c.cosw) / a0;
    b2 = b0;
    a1 = -2.0f * c.cosw / a0;
    a2 = (1.0f - c.alpha) / a0;
}

void Biquad::Highpass(float hz, float q) {
    const Cookbook c(hz, q);
    const float a0 = 1.0f + c.alpha;
    b0 = (1.0f + c.cosw) / 2.0f / a0;
    b1 = -(1.0f + c.cosw) / a0;
    b2 = b0;
    a1 = -2.0f * c.cosw / a0;
    a2 = (1.0f - c.alpha) / a0;
}

void Biquad::Bandpass(float hz, float q) {
    const Cookbook c(hz, q);
    const float a0 = 1.0f + c.alpha;
    // With b0 = alpha / a0 the peak gain at the centre is exactly 1.
    b0 = c.alpha / a0;
    b1 = 0.0f;
    b2 = -c.alpha / a0;
    a1 = -2.0f * c.cosw / a0;
    a2 = (1.0f - c.alpha) / a0;
}

Drift::Drift(Rng& rng, float slowestHz) {
    for (int i = 0; i < 3; ++i) {
        // Rates are the slowest times 1, 2.37 and 3.74, each scaled by 0.8 to 1.2.
        rate_[i] = slowestHz * (1.0f + 1.37f * static_cast<float>(i)) * rng.Range(0.8f, 1.2f);
        phase_[i] = rng.Range(0.0f, kTwoPi);
    }
}

float Drift::At(float seconds) const {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        sum += std::sin(kTwoPi * rate_[i] * seconds + phase_[i]) / static_cast<float>(i + 1);
    }
    // The sine weights 1, 1/2 and 1/3 sum to 1.8333, so sum / 1.8333 stays within -1..1 and the
    // result within 0..1.
    return 0.5f + 0.5f * sum / 1.8333f;
}

PinkNoise::PinkNoise(std::uint64_t seed) : rng_(seed) {
    a_.SetCutoff(60.0f);
    b_.SetCutoff(600.0f);
    c_.SetCutoff(6000.0f);
}

float PinkNoise::operator()() {
    const float w = rng_.Bipolar();
    // Weights 3, 1.2 and 0.5 tilt energy toward the low bands, and 0.12 w adds a flat top.
    return 3.0f * a_(w) + 1.2f * b_(w) + 0.5f * c_(w) + 0.12f * w;
}

void MixInto(Wave& dst, const Wave& src, std::size_t offset, float gain) {
    // Resizing pads with zeros, so mixing past the end of `dst` adds to silence.
    if (dst.size() < offset + src.size()) {
        dst.resize(offset + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        // TailGain fades the last 10 ms of `src` itself, whatever is already in `dst`.
        dst[offset + i] += gain * TailGain(i, src.size()) * src[i];
    }
}

} // namespace snd
