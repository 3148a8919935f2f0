// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene.h"

#include "mastering.h"

#include <cmath>

namespace snd {

namespace {
// Both the dry mix and the room send run this many seconds past the scene's end, so a sound placed
// near the end keeps its ring-out.
constexpr float kTail = 6.0f; // longest ring-out of a placed sound plus the room
constexpr float kBedFade = 2.0f;

// Equal-power pan: the angle runs from 0 to pi/2, so pan -1 gives l 1 and r 0, and pan 0 gives
// about 0.707 on each side, which keeps l² + r² at 1 across the field.
void Pan(float pan, float& l, float& r) {
    l = std::cos((pan + 1.0f) * kPi / 4.0f);
    r = std::sin((pan + 1.0f) * kPi / 4.0f);
}
} // namespace

Scene::Scene(float seconds, bool loop)
    : seconds_(seconds), loop_(loop), length_(Frames(seconds)), fade_(Frames(kBedFade)),
      dry_(2, Wave(Frames(seconds + kTail), 0.0f)), beds_(2, Wave(Frames(BedSeconds()), 0.0f)),
      send_(Frames(seconds + kTail), 0.0f) {
}

float Scene::BedSeconds() const {
    return loop_ ? seconds_ + kBedFade : seconds_;
}

// A sound is cut where the send buffer ends, at seconds plus kTail. A sound placed wholly beyond
// that adds nothing.
void Scene::Place(const Wave& w, float at, float pan, float gain, float wet) {
    float l = 0.0f, r = 0.0f;
    Pan(pan, l, r);
    const std::size_t start = Frames(at);
    for (std::size_t i = 0; i < w.size() && start + i < send_.size(); ++i) {
        const float x = gain * TailGain(i, w.size()) * w[i];
        dry_[0][start + i] += l * x;
        dry_[1][start + i] += r * x;
        send_[start + i] += wet * x;
    }
}

void Scene::Bed(const Wave& w, float pan, float gain) {
    float l = 0.0f, r = 0.0f;
    Pan(pan, l, r);
    // Anything longer than the bed buffer is dropped. For a loop, that buffer holds kBedFade
    // seconds more than the scene, for the crossfade to use.
    for (std::size_t i = 0; i < w.size() && i < beds_[0].size(); ++i) {
        beds_[0][i] += gain * l * w[i];
        beds_[1][i] += gain * r * w[i];
    }
}

// Works on copies of the buffers as they stand, so Place and Bed must all come before this call.
std::vector<Wave> Scene::Finish(float size, float damping) {
    const std::vector<Wave> room = Reverb(send_, size, damping, 0.0f);
    std::vector<Wave> out(2);
    for (std::size_t c = 0; c < 2; ++c) {
        Wave events = dry_[c];
        for (std::size_t i = 0; i < events.size(); ++i) {
            events[i] += room[c][i];
        }
        // A loop wraps the events' tail onto the start and crossfades the bed's extra seconds into
        // length_ frames. A one-shot drops the tail, adds the bed as it is, and gets short fades
        // at its edges.
        if (loop_) {
            FoldLoop(events, length_);
            const Wave bed = CrossfadeLoop(beds_[c], length_, fade_);
            for (std::size_t i = 0; i < length_; ++i) {
                events[i] += bed[i];
            }
        } else {
            events.resize(length_);
            for (std::size_t i = 0; i < length_; ++i) {
                events[i] += beds_[c][i];
            }
            FadeEdges(events, 0.01f, 0.3f);
        }
        out[c] = std::move(events);
    }
    return out;
}

} // namespace snd
