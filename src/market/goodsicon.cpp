#include "market/goodsicon.h"

#include "controls/imagelist.h"
#include "market/goodsdivider.h"

#include <QPainter>
#include <algorithm>

TGoodsIcon::TGoodsIcon(TGoodsKind kind, QPoint position, int owner, const TImageList* images)
    : Owner(owner), Images(images), Kind(kind),
      BoundsRect(position, images != nullptr ? images->ItemSize() : QSize()) {
}

void TGoodsIcon::DrawFrame(QPainter& painter) const {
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

void TGoodsIcon::Draw(QPainter& painter) const {
    if (Images != nullptr) {
        Images->Draw(painter, BoundsRect.left(), BoundsRect.top(), Kind);
    }
    if (Selected) {
        DrawFrame(painter);
    }
}

void TGoodsIcon::Repaint() const {
    if (Divider != nullptr) {
        Divider->update(BoundsRect);
    }
}

void TGoodsIcon::MoveTo(QPoint position) {
    Repaint();
    BoundsRect.moveTopLeft(position);
    if (Divider != nullptr) {
        const int x =
            std::max(0, std::min(BoundsRect.left(), Divider->width() - BoundsRect.width()));
        const int y =
            std::max(0, std::min(BoundsRect.top(), Divider->height() - BoundsRect.height()));
        BoundsRect.moveTopLeft(QPoint(x, y));
    }
    Repaint();
}

void TGoodsIcon::SetSelected(bool selected) {
    if (selected != Selected) {
        Selected = selected;
        Repaint();
    }
}
