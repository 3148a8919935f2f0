// SPDX-License-Identifier: GPL-3.0-or-later
// The season record: who and what was born and died at one season change, and what the
// step did with food and fodder.
#pragma once

#include "village/humaninfo.h"
#include "village/season.h"
#include "village/village.h"

#include <array>
#include <cstdint>

class TSeasonChangeInfo {
  public:
    TSeasonChangeInfo() { Clear(); }

    // All counts to 0; the season stays.
    void Clear();
    void AddBirth(int sex) { ++births_.at(static_cast<std::size_t>(sex)); }
    void AddDeath(int ageClass) { ++deaths_.at(static_cast<std::size_t>(ageClass)); }
    void AddAnimalsBorn(int kind, int n);
    void AddAnimalsDied(int kind, int n);

    std::int32_t Births(int sex) const { return births_.at(static_cast<std::size_t>(sex)); }
    std::int32_t Deaths(int ageClass) const {
        return deaths_.at(static_cast<std::size_t>(ageClass));
    }
    std::uint16_t AnimalsBorn(int kind) const {
        return animalsBorn_.at(static_cast<std::size_t>(kind));
    }
    std::uint16_t AnimalsDied(int kind) const {
        return animalsDied_.at(static_cast<std::size_t>(kind));
    }

    // The season that ended; the main window sets it before the step.
    TSeason Season = ssAutumn;
    // The step's food and fodder figures; the main window copies them after the step.
    TSeasonFood Food;

  private:
    std::array<std::int32_t, 2> births_{};
    std::array<std::int32_t, kAgeClassCount> deaths_{};
    std::array<std::uint16_t, 4> animalsBorn_{};
    std::array<std::uint16_t, 4> animalsDied_{};
};
