// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks of the synthesiser: a seeded noise source, filters and small helpers.
// Everything is deterministic so the same sources always give the same files.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Wave = std::vector<float>;

inline std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(seconds * static_cast<float>(kRate) + 0.5f);
}

inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// xorshift64*: small, fast and identical on every platform, unlike std:: distributions.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    float Uniform() { return static_cast<float>(Next() >> 40) / 16777216.0f; }
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }

  private:
    std::uint64_t state_;
};

struct OnePoleLowpass {
    float a = 0.0f, z = 0.0f;
    void SetCutoff(float hz) { a = 1.0f - std::exp(-kTwoPi * hz / kRate); }
    float operator()(float x) { return z += a * (x - z); }
};

struct OnePoleHighpass {
    OnePoleLowpass lp;
    void SetCutoff(float hz) { lp.SetCutoff(hz); }
    float operator()(float x) { return x - lp(x); }
};

// Second-order sections after the well-known audio-EQ cookbook formulas.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void Lowpass(float hz, float q);
    void Highpass(float hz, float q);
    void Bandpass(float hz, float q); // 0 dB at the centre
    float operator()(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Smooth random movement between 0 and 1: a sum of slow sines with fixed random phases.
class Drift {
  public:
    Drift(Rng& rng, float slowestHz);
    float At(float seconds) const;

  private:
    float rate_[3], phase_[3];
};

// Cheap "pink-ish" noise: white noise through three one-pole lowpasses of spread cutoffs.
class PinkNoise {
  public:
    explicit PinkNoise(std::uint64_t seed);
    float operator()();

  private:
    Rng rng_;
    OnePoleLowpass a_, b_, c_;
};

// Gain that takes the last 10 ms of a sound of `n` frames down to silence, so a sound cut
// short while it still rings does not end in a click.
inline float TailGain(std::size_t i, std::size_t n) {
    const std::size_t ramp = kRate / 100;
    return i + ramp < n ? 1.0f : static_cast<float>(n - i) / static_cast<float>(ramp);
}

// Adds `src` into `dst` from `offset` on, with gain, growing `dst` when needed.
void MixInto(Wave& dst, const Wave& src, std::size_t offset, float gain);

} // namespace snd
