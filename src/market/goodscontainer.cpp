// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/goodscontainer.h"

#include "market/goodsicon.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {
// Icons of one kind stand 24 pixels apart in their row. Rows of kinds stand 27 pixels apart.
constexpr int kStepX = 24;
constexpr int kStepY = 27;
} // namespace

TGoodsContainer::TGoodsContainer(QRect bounds, int ownerNumber)
    : OwnerNumber(ownerNumber), BoundsRect(bounds) {
}

bool TGoodsContainer::Accepts(const TGoodsIcon& icon) const {
    // A negative OwnerNumber takes icons of any owner.
    return OwnerNumber < 0 || OwnerNumber == icon.Owner;
}

void TGoodsContainer::Repaint() const {
    if (Window != nullptr) {
        // Only this container's rectangle is repainted.
        Window->update(BoundsRect);
    }
}

QList<QRect> TGoodsContainer::DemandDots() const {
    QList<QRect> dots;
    const int x0 = BoundsRect.left() + MarginX;
    const int y0 = BoundsRect.top() + MarginY;
    std::array<int, kGoodsKindCount> held{};
    for (const TGoodsIcon* icon : Items) {
        // Icons being dragged do not count as held, so their dots show while they are away.
        if (!icon->Dragging) {
            held[icon->Kind] += icon->Count;
        }
    }
    // Only the dots that fit in the row: a need of thousands would draw nothing more.
    const int fit = std::max(0, (Right() - x0 - 15) / kStepX + 1);
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const int needed = std::min<int>(Demand[static_cast<std::size_t>(k)], fit);
        // Dots start at the held count. Held 1 with need 3 puts dots in columns 1 and 2; held at
        // or above the need puts none.
        for (int j = held[static_cast<std::size_t>(k)]; j < needed; ++j) {
            dots.append(QRect(x0 + kStepX * j + 9, y0 + kStepY * k + 10, 6, 6));
        }
    }
    return dots;
}

void TGoodsContainer::DrawOverlay(QPainter& painter) const {
    painter.save();
    painter.setPen(QColor(255, 0, 0));
    painter.setBrush(QColor(255, 0, 0));
    for (const QRect& dot : DemandDots()) {
        // Shrunk by one pixel because the outline adds one, which keeps the dot within its 6 by 6
        // box.
        painter.drawEllipse(dot.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void TGoodsContainer::Arrange() {
    const int x0 = BoundsRect.left() + MarginX;
    const int y0 = BoundsRect.top() + MarginY;
    std::array<int, kGoodsKindCount> count{};
    for (TGoodsIcon* icon : Items) {
        icon->SetSelected(false);
        int& n = count[icon->Kind];
        // x is capped so the icon's right edge stops at Right(). Further icons of a kind therefore
        // pile on top of each other there.
        const int x = std::min(x0 + kStepX * n, Right() - icon->BoundsRect.width());
        icon->MoveTo(QPoint(x, y0 + kStepY * icon->Kind));
        // Each kind counts its icons apart from the others, so the order in Items decides the
        // columns.
        ++n;
    }
    Repaint();
}
