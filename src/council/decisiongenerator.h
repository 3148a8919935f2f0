// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks of one decision file and the offer dealt from them: one task of each of the three
// right groups and two different wrong tasks, in random order.
#pragma once

#include "council/decisionnode.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

using TDecisionList = std::vector<std::unique_ptr<TDecisionNode>>;

class TDecisionGenerator {
  public:
    // Reads the file and deals a first offer. Faults of a readable file (an empty right group,
    // fewer than two wrong tasks, a penalty that is not a whole number) are reported once, in
    // one message naming the file; the offer is then dealt from what is there.
    explicit TDecisionGenerator(const QString& fileName);
    // The same from the lines of the file `fileName`, already read.
    TDecisionGenerator(const QStringList& lines, const QString& fileName);

    void Deal();
    int DealtCount() const { return static_cast<int>(Dealt.size()); }
    const TDecisionNode* DealtNode(int index) const {
        return Dealt.at(static_cast<std::size_t>(index));
    }

    TDecisionList Group1;
    TDecisionList Group2;
    TDecisionList Group3;
    TDecisionList WrongGroup;
    // Five tasks in display order; fewer only when the file lacks some.
    std::vector<const TDecisionNode*> Dealt;

  private:
    void LoadFromFile(const QString& fileName);
    void LoadFromLines(const QStringList& lines, const QString& fileName);
    int ReadGroup(const QStringList& lines, int i, const QString& name, QStringList& faults);
};

// The running decision score after a confirmed choice: it never leaves -20..20.
std::int32_t AddDecisionScore(std::int32_t running, std::int32_t score);
