// SPDX-License-Identifier: GPL-3.0-or-later
// All advice items of one condition, read from the advice file.
#pragma once

#include "council/advicenode.h"

#include <QStringList>
#include <memory>
#include <vector>

class TAdviceGroup {
  public:
    // Appends the items the file holds for the condition keyword `conditionWord`. An unreadable
    // file shows "Kan inte läsa filen: " and leaves the group as it was; returns false then.
    bool LoadFromFile(const QString& fileName, const QString& conditionWord);
    // The same from the lines of a file already read.
    void LoadFromLines(const QStringList& lines, const QString& conditionWord);

    // An item of the category, every one equally likely; nullptr when the group has none.
    const TAdviceNode* RandomNode(int category) const;
    bool HasCategory(int category) const;

    std::vector<std::unique_ptr<TAdviceNode>> Nodes;

  private:
    int ReadBlock(const QStringList& lines, int i, std::uint8_t category);
};
