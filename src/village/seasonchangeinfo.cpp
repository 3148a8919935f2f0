// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/seasonchangeinfo.h"

#include <algorithm>

namespace {

// Clamps to the 16-bit range: 65530 plus 10 gives 65535, and 3 plus -5 gives 0.
std::uint16_t Add(std::uint16_t count, int n) {
    return static_cast<std::uint16_t>(std::clamp(int{count} + n, 0, 65535));
}

} // namespace

void TSeasonChangeInfo::Clear() {
    births_.fill(0);
    deaths_.fill(0);
    animalsBorn_.fill(0);
    animalsDied_.fill(0);
    Food = TSeasonFood{};
}

void TSeasonChangeInfo::AddAnimalsBorn(int kind, int n) {
    // at() throws std::out_of_range for a kind outside 0 to 3.
    auto& c = animalsBorn_.at(static_cast<std::size_t>(kind));
    c = Add(c, n);
}

void TSeasonChangeInfo::AddAnimalsDied(int kind, int n) {
    auto& c = animalsDied_.at(static_cast<std::size_t>(kind));
    c = Add(c, n);
}
