// SPDX-License-Identifier: GPL-3.0-or-later
// One item of the council's advice, and the numbering of councillors and conditions.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The category of an item is also the number of the councillor who speaks it.
enum TAdviceCategory : std::uint8_t {
    acPeople,
    acCattle,
    acHunting,
    acAgriculture,
    acMiscellaneous,
};
constexpr int kAdviceCategoryCount = 5;

// The situation a meeting is held in; it also chooses the season's decision file.
enum TAdviceCondition : std::uint8_t {
    adSummer,
    adAutumn,
    adWinter,
    adSpring,
    adFire,
    adFrost,
};
constexpr int kAdviceConditionCount = 6;

// The keywords of the advice file, indexed by category and by condition.
extern const std::array<QString, kAdviceCategoryCount> AdviceCategoryWords;
extern const std::array<QString, kAdviceConditionCount> AdviceConditionWords;

struct TAdviceNode {
    TAdviceNode(std::uint8_t category, QString text, QString sound)
        : Category(category), Text(std::move(text)), Sound(std::move(sound)) {}

    std::uint8_t Category;
    QString Text;
    // Relative to the sound folder; empty when the item is not spoken.
    QString Sound;
};
