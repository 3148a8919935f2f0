// SPDX-License-Identifier: GPL-3.0-or-later
// An area of the trading table that holds goods icons: a party's box, or the table.
#pragma once

#include "market/trade.h"

#include <QList>
#include <QRect>
#include <array>
#include <cstdint>

class QPainter;
class QWidget;
class TGoodsIcon;

class TGoodsContainer {
  public:
    // `ownerNumber` says whose icons may be dropped here; a negative number takes any.
    TGoodsContainer(QRect bounds, int ownerNumber);
    virtual ~TGoodsContainer() = default;
    TGoodsContainer(const TGoodsContainer&) = delete;
    TGoodsContainer& operator=(const TGoodsContainer&) = delete;

    // A red dot for each needed unit that is missing.
    virtual void DrawOverlay(QPainter& painter) const;
    // One row per kind, 27 pixels apart, icons 24 pixels apart; surplus icons pile up at the
    // right edge. Deselects every icon.
    virtual void Arrange();

    // Whether the icon may be dropped here.
    bool Accepts(const TGoodsIcon& icon) const;
    // Where the red dots stand: for kind k, one for each j from the units of its icons not
    // being dragged up to Demand(k) - 1, as far as the row reaches.
    QList<QRect> DemandDots() const;

    // The right and bottom edges just outside the area.
    int Right() const { return BoundsRect.x() + BoundsRect.width(); }
    int Bottom() const { return BoundsRect.y() + BoundsRect.height(); }

    std::array<std::uint16_t, kGoodsKindCount> Demand{3, 3, 3, 3, 3, 3};
    int OwnerNumber;
    int MarginX = 2;
    int MarginY = 2;
    QRect BoundsRect;
    QWidget* Window = nullptr; // repainted when the icons move; set by the divider
    QList<TGoodsIcon*> Items;  // not owned

  protected:
    void Repaint() const;
};
