// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/goodsicon.h"

#include "controls/imagelist.h"
#include "market/goodsdivider.h"

#include <QPainter>
#include <algorithm>

// Without an image list the rectangle is 0 by 0, and Draw then draws no picture, only the count
// and frame if they apply.
TGoodsIcon::TGoodsIcon(TGoodsKind kind, QPoint position, int owner, const TImageList* images)
    : Owner(owner), Images(images), Kind(kind),
      BoundsRect(position, images != nullptr ? images->ItemSize() : QSize()) {
}

void TGoodsIcon::DrawFrame(QPainter& painter) const {
    // The painter is saved and restored so the green pen and empty brush do not carry over to
    // whatever is drawn next on the divider.
    painter.save();
    QPen pen(QColor(0, 128, 0));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One pixel in from the top-left corner, so the 2-pixel pen stays on the picture.
    painter.drawRect(QRectF(BoundsRect.left() + 1, BoundsRect.top() + 1, BoundsRect.width() - 1,
                            BoundsRect.height() - 1));
    painter.restore();
}

// The layers go picture, count patch, frame, so the selection frame stays visible over a pile's
// dark count patch.
void TGoodsIcon::Draw(QPainter& painter) const {
    if (Images != nullptr) {
        Images->Draw(painter, BoundsRect.left(), BoundsRect.top(), Kind);
    }
    if (Count > 1) {
        DrawCount(painter);
    }
    if (Selected) {
        DrawFrame(painter);
    }
}

void TGoodsIcon::DrawCount(QPainter& painter) const {
    // White on a dark patch in the bottom-right corner, readable on every picture; four
    // digits and more are written in thousands, so the count stays inside the picture.
    const QString text =
        Count < 1000 ? QString::number(Count) : QString::number(Count / 1000) + QLatin1Char('k');
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    // The patch is the text's width plus 3 pixels, but never wider than the icon itself.
    const int width =
        std::min(BoundsRect.width(), painter.fontMetrics().horizontalAdvance(text) + 3);
    // QRect::right() is left + width − 1, so right() + 1 − width puts the patch flush with the
    // right edge; it covers the bottom 11 rows, from bottom() − 10 to bottom().
    const QRect patch(BoundsRect.right() + 1 - width, BoundsRect.bottom() - 10, width, 11);
    painter.fillRect(patch, QColor(0, 0, 0, 170));
    painter.setPen(Qt::white);
    painter.drawText(patch, Qt::AlignCenter, text);
    painter.restore();
}

void TGoodsIcon::Repaint() const {
    // An icon not yet on a divider has nothing to repaint.
    if (Divider != nullptr) {
        Divider->update(BoundsRect);
    }
}

void TGoodsIcon::MoveTo(QPoint position) {
    // The old place is repainted before the move and the new one after, so no trace is left
    // behind.
    Repaint();
    BoundsRect.moveTopLeft(position);
    if (Divider != nullptr) {
        // Clamped into the divider. For a 640-wide divider and a 32-wide icon, x 630 becomes 608
        // and x −5 becomes 0; an icon wider than the divider sticks to 0.
        const int x =
            std::max(0, std::min(BoundsRect.left(), Divider->width() - BoundsRect.width()));
        const int y =
            std::max(0, std::min(BoundsRect.top(), Divider->height() - BoundsRect.height()));
        BoundsRect.moveTopLeft(QPoint(x, y));
    }
    Repaint();
}

void TGoodsIcon::SetSelected(bool selected) {
    // Repaints only on a real change, so repeated calls cost nothing.
    if (selected != Selected) {
        Selected = selected;
        Repaint();
    }
}
