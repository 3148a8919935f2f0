// The game's one shared pseudo-random generator. Every random choice of the game draws
// from it, so a test that seeds it pins a whole game.
#pragma once

#include <cstdint>

// Seeds the generator from the clock (once, at start).
void Randomize();

// Seeds the generator with a fixed value (tests and benchmarks).
void RandSeed(std::uint64_t seed);

// A whole number drawn uniformly from 0 to n - 1; 0 when n <= 1.
int Random(int n);
