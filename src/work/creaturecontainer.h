// SPDX-License-Identifier: GPL-3.0-or-later
// A pen on the slaughter screen. The pen of living animals lays them out in rows by kind;
// the slaughter pen leaves them where they were dropped and marks them.
#pragma once

#include "work/customcontainer.h"

#include <QPoint>
#include <array>

class TCreatureContainer : public TCustomContainer {
  public:
    static constexpr int kPerRow = 12;
    static constexpr int kColumnStep = 29;
    static constexpr int kRowStep = 13;
    // Where each kind's rows start below the pen's top: cows, pigs, sheep, hens. The bases
    // are fixed, so a large herd runs into the next kind's rows.
    static constexpr std::array<int, 4> kKindBase = {0, 40, 90, 120};

    TCreatureContainer(TCustomDivider* divider, const TRect& rect, bool autoArrange,
                       bool slaughterPen);

    // Does nothing unless AutoArrange is set.
    void Arrange();
    // The place of the index-th (from 0) animal of a kind, relative to the pen's top-left.
    static QPoint PlaceOf(int kind, int index);

    bool AutoArrange;
    bool SlaughterPen;
};
