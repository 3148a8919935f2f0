// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one shared pseudo-random generator. Every random choice of the game draws
// from it, so a test that seeds it pins a whole game.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Seeds the generator from the clock (once, at start).
void Randomize();

// Seeds the generator with a fixed value (tests and benchmarks).
void RandSeed(std::uint64_t seed);

// A whole number drawn uniformly from 0 to n - 1; 0 when n <= 1.
int Random(int n);

// While one lives, Random takes its answers from `draw` instead of the generator, so a test
// can work a rule out by hand: draw(n) is asked only when n > 1 (the generator is not asked
// then either) and its answer is held within 0 .. n - 1. Every n that Random is called with,
// n <= 1 included, is recorded in order. Not nested.
class TScriptedDraws {
  public:
    explicit TScriptedDraws(std::function<int(int n)> draw);
    ~TScriptedDraws();
    TScriptedDraws(const TScriptedDraws&) = delete;
    TScriptedDraws& operator=(const TScriptedDraws&) = delete;

    const std::vector<int>& Asked() const { return asked_; }

  private:
    friend int Random(int n);
    std::function<int(int n)> draw_;
    std::vector<int> asked_;
};
