// SPDX-License-Identifier: GPL-3.0-or-later
// The slaughter screen's divider: animals dropped into the slaughter pen are marked, and a
// marked animal can no longer be picked, dragged or caught by the selection band.
#pragma once

#include "work/customdivider.h"

class TCreatureDivider : public TCustomDivider {
    Q_OBJECT
  public:
    using TCustomDivider::TCustomDivider;

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DragDrop(const QObject* source, int x, int y) override;
    void DoEndDrag(const QObject* target, int x, int y) override;
};
