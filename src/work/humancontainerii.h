// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of persons without work: one row, men first, then women, then children, and no
// head counts.
#pragma once

#include "work/humancontainer.h"

class THumanContainerII : public THumanContainer {
  public:
    static constexpr int kMaxStep = 20;

    using THumanContainer::THumanContainer;

    void DrawOverlay(QPainter& canvas) override;
    TRect OverlayRect() const override { return BoundsRect; }
    void Arrange() override;
};
