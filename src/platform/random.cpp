// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// There is only one slot, so a second TScriptedDraws replaces the first, and destroying either one
// clears it.
TScriptedDraws* scripted = nullptr;

// Built with a fixed seed on first use, so a run that never calls Randomize or RandSeed repeats
// the same draws.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x5EA50A5ULL);
    return generator;
}

} // namespace

void Randomize() {
    RandSeed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void RandSeed(std::uint64_t seed) {
    Generator().seed(seed);
}

TScriptedDraws::TScriptedDraws(std::function<int(int n)> draw) : draw_(std::move(draw)) {
    scripted = this;
}

TScriptedDraws::~TScriptedDraws() {
    scripted = nullptr;
}

int Random(int n) {
    if (scripted != nullptr) {
        // n is recorded before the n <= 1 check, so trivial calls show up in Asked too.
        scripted->asked_.push_back(n);
        return n <= 1 ? 0 : std::clamp(scripted->draw_(n), 0, n - 1);
    }
    if (n <= 1) {
        return 0;
    }
    // Rejection sampling keeps the draw exactly uniform for every n.
    const auto range = static_cast<std::uint64_t>(n);
    // limit is the largest multiple of n not above UINT64_MAX. For n = 3, UINT64_MAX is itself
    // divisible by 3, so only UINT64_MAX is redrawn.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    std::uint64_t x = 0;
    do {
        x = Generator()();
    } while (x >= limit);
    return static_cast<int>(x % range);
}
