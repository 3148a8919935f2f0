// SPDX-License-Identifier: GPL-3.0-or-later
#include "mastering.h"

#include <algorithm>
#include <cmath>

namespace snd {

// Pads input shorter than the loop with silence first, so the result is always exactly `length`
// frames. The length must be nonzero.
void FoldLoop(Wave& w, std::size_t length) {
    if (w.size() < length) {
        w.resize(length, 0.0f);
    }
    // Each frame past the loop end is added to the frame it would overlap on a later pass.
    // Example: with length 4 and 10 frames, frames 4..7 go onto 0..3 and frames 8 and 9 go onto 0
    // and 1.
    for (std::size_t i = length; i < w.size(); ++i) {
        w[i % length] += w[i];
    }
    w.resize(length);
}

// Requires w.size() >= length + fade and fade <= length. Frames from `fade` up to `length` are
// copied unchanged.
Wave CrossfadeLoop(const Wave& w, std::size_t length, std::size_t fade) {
    Wave out(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: the two ends are unrelated noise, so their powers add.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        out[i] = w[i] * std::sin(0.5f * kPi * t) + w[length + i] * std::cos(0.5f * kPi * t);
    }
    return out;
}

// Every channel is read over the length of channel 0, so no channel may be shorter.
float GatedLevelDb(const std::vector<Wave>& channels) {
    const std::size_t frames = channels.empty() ? 0 : channels[0].size();
    // Clamping lets a sound shorter than 50 ms still form one block. A partial block at the end is
    // dropped.
    const std::size_t block = std::max<std::size_t>(1, std::min(Frames(0.05f), frames));
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= frames; start += block) {
        double sum = 0.0;
        for (const Wave& ch : channels) {
            for (std::size_t i = start; i < start + block; ++i) {
                sum += static_cast<double>(ch[i]) * ch[i];
            }
        }
        // Mean square per frame and per channel, so a mono and a stereo copy of the same signal
        // score alike.
        const double p = sum / static_cast<double>(block * channels.size());
        if (p > 1e-6) { // -60 dBFS: silence between sounds does not count
            powers.push_back(p);
        }
    }
    if (powers.empty()) {
        return -120.0f;
    }
    double mean = 0.0;
    for (double p : powers) {
        mean += p;
    }
    mean /= static_cast<double>(powers.size());
    double gated = 0.0;
    int n = 0;
    for (double p : powers) {
        // The loudest block is at least the mean, so it always passes and n is never zero.
        // Example: powers 0.01, 0.01 and 0.0001 give a mean of 0.0067. The last falls under
        // 0.00067, and the result is 10·log10(0.01) = -20 dB.
        if (p > mean * 0.1) {
            gated += p;
            ++n;
        }
    }
    return static_cast<float>(10.0 * std::log10(gated / n));
}

void Normalise(std::vector<Wave>& channels, float targetDb) {
    const float gain = DbToGain(targetDb - GatedLevelDb(channels));
    constexpr float knee = 0.7f, room = 0.27f;
    for (Wave& ch : channels) {
        for (float& s : ch) {
            const float x = s * gain;
            const float a = std::fabs(x);
            // Below 0.7 samples pass unchanged. Above it, tanh starts with slope 1 and approaches
            // 0.97. Example: a = 1.0 gives 0.7 + 0.27·tanh(1.11) ≈ 0.92, and copysign keeps the
            // sign.
            s = a <= knee ? x : std::copysign(knee + room * std::tanh((a - knee) / room), x);
        }
    }
}

void FadeEdges(Wave& w, float inSeconds, float outSeconds) {
    const std::size_t in = std::min(Frames(inSeconds), w.size());
    const std::size_t out = std::min(Frames(outSeconds), w.size());
    // A linear ramp from 0. A zero length skips the loop and its division.
    for (std::size_t i = 0; i < in; ++i) {
        w[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the last frame, which is scaled by 0.
        w[w.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

namespace {

// A feedback comb with a one-pole lowpass in its loop. Highs die faster as damp nears 1, and the
// delay is buf.size() frames.
struct Comb {
    Wave buf;
    std::size_t at = 0;
    float store = 0.0f;
    float operator()(float x, float feedback, float damp) {
        const float y = buf[at];
        store = y * (1.0f - damp) + store * damp;
        buf[at] = x + store * feedback;
        at = (at + 1) % buf.size();
        return y;
    }
};

// Feedback is fixed at 0.5 around a delay of buf.size() frames.
struct Allpass {
    Wave buf;
    std::size_t at = 0;
    float operator()(float x) {
        const float b = buf[at];
        buf[at] = x + b * 0.5f;
        at = (at + 1) % buf.size();
        return b - x;
    }
};

} // namespace

std::vector<Wave> Reverb(const Wave& in, float roomSize, float damping, float tailSeconds) {
    static const int combLengths[] = {1116, 1188, 1277, 1356};
    static const int allpassLengths[] = {556, 441};
    // roomSize 0 gives 0.7 and 1 gives 0.98. Staying below 1 lets the tail die away.
    const float feedback = 0.7f + 0.28f * roomSize;
    std::vector<Wave> out(2, Wave(in.size() + Frames(tailSeconds), 0.0f));
    for (int side = 0; side < 2; ++side) {
        // Delays on the right side are 23 frames longer, so the two channels differ.
        const int spread = side * 23; // different lengths per side make the room wide
        std::vector<Comb> combs;
        for (int len : combLengths) {
            combs.push_back({Wave(static_cast<std::size_t>(len + spread), 0.0f)});
        }
        std::vector<Allpass> allpasses;
        for (int len : allpassLengths) {
            allpasses.push_back({Wave(static_cast<std::size_t>(len + spread), 0.0f)});
        }
        Wave& o = out[static_cast<std::size_t>(side)];
        for (std::size_t i = 0; i < o.size(); ++i) {
            // The input is scaled down because four summed combs with high feedback add a lot of
            // gain. After the input ends, zeros are fed so the filters ring out.
            const float x = i < in.size() ? in[i] * 0.05f : 0.0f;
            float y = 0.0f;
            for (Comb& c : combs) {
                y += c(x, feedback, damping);
            }
            // The combs run in parallel and are summed, then the allpasses run in series on that
            // sum.
            for (Allpass& a : allpasses) {
                y = a(y);
            }
            o[i] = y;
        }
    }
    return out;
}

} // namespace snd
