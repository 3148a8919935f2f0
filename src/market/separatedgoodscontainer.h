// SPDX-License-Identifier: GPL-3.0-or-later
// The table between the two parties: one party's icons in an upper row, the other's in a
// lower row, each row centred and sorted by kind.
#pragma once

#include "market/goodscontainer.h"

class TSeparatedGoodsContainer : public TGoodsContainer {
  public:
    TSeparatedGoodsContainer(QRect bounds, int ownerNumber, int groupA, int groupB);

    // The table shows no needs.
    void DrawOverlay(QPainter& painter) const override;
    // GroupA's icons along the top (below MarginY), all others along the bottom; 24 pixels
    // apart, closer when a row would not fit.
    void Arrange() override;

    int GroupA;
    int GroupB;
};
