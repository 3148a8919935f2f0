// SPDX-License-Identifier: GPL-3.0-or-later
// The advice of the council meetings: all items of the advice file, by condition, and the
// five items of the current meeting.
#pragma once

#include "council/advicegroup.h"

#include <array>

class TAdviceGenerator {
  public:
    // Reads the file once for each condition, SUMMER to FROST. A readable file in which a
    // condition lacks a councillor's advice is reported once; that councillor then has nothing
    // to say in such a meeting.
    explicit TAdviceGenerator(const QString& fileName);

    // Draws a fresh item for each category, in category order, for condition 0..5.
    void Generate(int condition);
    // The current meeting's item of the category: its text (empty when there is none) and the
    // node itself (nullptr before the first meeting or when the file has none).
    QString AdviceText(int category) const;
    const TAdviceNode* AdviceNode(int category) const;

    std::array<TAdviceGroup, kAdviceConditionCount> Groups;
    // Entry k is the item of category k; empty until the first Generate.
    std::vector<const TAdviceNode*> Current;
};
