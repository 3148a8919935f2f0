// SPDX-License-Identifier: GPL-3.0-or-later
// Goods on the trading table: a small picture that can be selected and dragged. It stands
// for one unit, or for a pile of them with the count written on it.
#pragma once

#include "market/trade.h"

#include <QPoint>
#include <QRect>

class QPainter;
class TGoodsContainer;
class TGoodsDivider;
class TImageList;

class TGoodsIcon {
  public:
    // At `position` (divider coordinates) with the size of one picture of `images`.
    TGoodsIcon(TGoodsKind kind, QPoint position, int owner, const TImageList* images);
    virtual ~TGoodsIcon() = default;
    TGoodsIcon(const TGoodsIcon&) = delete;
    TGoodsIcon& operator=(const TGoodsIcon&) = delete;

    // The green selection frame.
    virtual void DrawFrame(QPainter& painter) const;
    // The picture of its kind, the count of a pile, and the frame when selected.
    virtual void Draw(QPainter& painter) const;

    // Moves the top-left corner to `position`, kept inside the divider, and repaints the
    // old and the new place.
    void MoveTo(QPoint position);
    void MoveBy(int dx, int dy) { MoveTo(BoundsRect.topLeft() + QPoint(dx, dy)); }
    void SetSelected(bool selected);

    int Owner; // the party whose unit this is
    TGoodsDivider* Divider = nullptr;
    const TImageList* Images; // not owned
    TGoodsKind Kind;
    int Count = 1; // the units it stands for
    QRect BoundsRect;
    bool Selected = false;
    bool Dragging = false; // part of the drag under way
    TGoodsContainer* Container = nullptr;

  private:
    void DrawCount(QPainter& painter) const;
    void Repaint() const;
};
