// SPDX-License-Identifier: GPL-3.0-or-later
// The work division screen's divider: dropping persons into a work area gives them that
// area's work group at once.
#pragma once

#include "work/customdivider.h"

class THumanDivider : public TCustomDivider {
    Q_OBJECT
  public:
    using TCustomDivider::TCustomDivider;

    void DragDrop(const QObject* source, int x, int y) override;
};
