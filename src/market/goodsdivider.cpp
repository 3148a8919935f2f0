// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/goodsdivider.h"

#include "controls/gamescale.h"
#include "council/textbubbla.h"
#include "market/goodscontainer.h"
#include "market/goodsicon.h"

#include "controls/gamepicture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

TGoodsDivider::TGoodsDivider(QWidget* parent, const QImage* background)
    : QWidget(parent), Background(background) {
    resize(kWidth, kHeight);
    // Every paint covers its clip with the background or black, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    RedrawOnScaleChange(this, [this] { update(); });
}

void TGoodsDivider::AddIcon(TGoodsIcon* icon) {
    // The back-pointer is cleared again in RemoveIcon.
    icon->Divider = this;
    Icons.append(icon);
    update(icon->BoundsRect);
}

// The icon leaves the icon list, the drag list and its container, so no list keeps it. Its old
// rectangle is then repainted.
void TGoodsDivider::RemoveIcon(TGoodsIcon* icon) {
    icon->Divider = nullptr;
    Icons.removeOne(icon);
    Dragged.removeOne(icon);
    if (icon->Container != nullptr) {
        icon->Container->Items.removeOne(icon);
        icon->Container = nullptr;
    }
    update(icon->BoundsRect);
}

void TGoodsDivider::AddContainer(TGoodsContainer* container) {
    // The containers are drawn on this control, so it is the one to repaint.
    container->Window = this;
    Containers.append(container);
}

TGoodsIcon* TGoodsDivider::IconAt(QPoint point) const {
    // Searched from the end, which paintEvent draws last, so the icon on top wins.
    for (auto it = Icons.crbegin(); it != Icons.crend(); ++it) {
        if ((*it)->BoundsRect.contains(point)) {
            return *it;
        }
    }
    return nullptr;
}

TGoodsContainer* TGoodsDivider::ContainerAt(QPoint point) const {
    // The container added last wins where containers overlap.
    for (auto it = Containers.crbegin(); it != Containers.crend(); ++it) {
        if ((*it)->BoundsRect.contains(point)) {
            return *it;
        }
    }
    return nullptr;
}

void TGoodsDivider::DeselectAll() {
    for (TGoodsIcon* icon : Icons) {
        icon->SetSelected(false);
    }
}

void TGoodsDivider::DrawRubberBand(const QRect& rect) {
    // The outline only: a band over the whole table would repaint it all on every move.
    const QRect r = rect.normalized();
    // Four strips three pixels thick over the edges of the normalized rectangle. For (10,10) to
    // (50,30), the top strip covers y 9 to 11.
    update(QRect(r.left() - 1, r.top() - 1, r.width() + 2, 3));
    update(QRect(r.left() - 1, r.bottom() - 1, r.width() + 2, 3));
    update(QRect(r.left() - 1, r.top() - 1, 3, r.height() + 2));
    update(QRect(r.right() - 1, r.top() - 1, 3, r.height() + 2));
}

void TGoodsDivider::paintEvent(QPaintEvent* event) {
    // Painted straight into the window's own buffer (Qt draws off screen already): at a scale
    // a second buffer of the table's size is a screenful of memory.
    const QRect clip = event->rect();
    QPainter painter(this);
    painter.setClipRect(clip);
    // The background is drawn whole at its own resolution; the clip keeps it to `clip`.
    if (Background != nullptr && !Background->isNull()) {
        // Paint order sets the stacking: background, then container dots, then bubble, then icons,
        // then band.
        painter.drawImage(0, 0, *Background);
    } else {
        painter.fillRect(clip, Qt::black);
    }
    for (const TGoodsContainer* container : Containers) {
        if (container->BoundsRect.intersects(clip)) {
            container->DrawOverlay(painter);
        }
    }
    if (Bubble != nullptr && Bubble->Extent().intersects(clip)) {
        Bubble->Paint(painter);
    }
    for (const TGoodsIcon* icon : Icons) {
        if (icon->BoundsRect.intersects(clip)) {
            icon->Draw(painter);
        }
    }
    // Drawn only once the mouse has moved past the drag distance. XOR keeps the dotted line
    // visible on any colour.
    if (RubberBanding && dragging_) {
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawRect(RubberRect());
    }
}

void TGoodsDivider::MouseDown(QPoint point, bool addMode) {
    TGoodsIcon* hit = IconAt(point);
    // The start point for the movement deltas in DragOver.
    LastPoint = point;
    Dragged.clear();
    tookOne_ = false;
    // Pressing an unselected pile of more than one unit asks TakeOne to split off a unit, which is
    // then dragged. tookOne_ lets CancelDrag put it back.
    if (hit != nullptr && !hit->Selected && hit->Count > 1 && TakeOne) {
        hit = TakeOne(*hit);
        tookOne_ = true;
    }
    if (hit != nullptr) {
        // Without addMode, an unselected hit becomes the only selection. A selected hit keeps the
        // whole selection, so a group can be dragged. With addMode the hit toggles, and a hit
        // toggled off is not dragged.
        if (!hit->Selected) {
            if (!addMode) {
                DeselectAll();
            }
            hit->SetSelected(true);
        } else if (addMode) {
            hit->SetSelected(false);
        }
        // Every selected icon joins the drag. Its Dragging flag keeps it out of DemandDots.
        for (TGoodsIcon* icon : Icons) {
            if (icon->Selected) {
                icon->Dragging = true;
                Dragged.append(icon);
            }
        }
        RubberBanding = false;
    } else {
        // A press on bare table starts a band of zero size at the press point.
        RubberBanding = true;
        RubberAnchor = point;
        RubberCorner = point;
        if (!addMode) {
            DeselectAll();
        }
        DrawRubberBand(RubberRect());
    }
}

void TGoodsDivider::DragOver(QPoint point) {
    if (!RubberBanding) {
        for (TGoodsIcon* icon : Dragged) {
            // Each icon moves by the same delta, so the group keeps its shape.
            icon->MoveBy(point.x() - LastPoint.x(), point.y() - LastPoint.y());
        }
        LastPoint = point;
        return;
    }
    // The old outline is repainted away before the corner moves, and the new one is painted after.
    DrawRubberBand(RubberRect());
    RubberCorner = point;
    DrawRubberBand(RubberRect());
}

void TGoodsDivider::DragDrop(QPoint point) {
    if (RubberBanding) {
        return;
    }
    // Icons the target refuses keep their old container. A drop outside every container changes no
    // container.
    if (TGoodsContainer* target = ContainerAt(point)) {
        for (TGoodsIcon* icon : Dragged) {
            icon->Dragging = false;
            if (target->Accepts(*icon)) {
                if (icon->Container != nullptr) {
                    icon->Container->Items.removeOne(icon);
                }
                target->Items.append(icon);
                icon->Container = target;
            }
        }
    }
    // Regroup, when set, runs after the drop and before every container arranges.
    if (Regroup) {
        Regroup();
    }
    // Icons dropped elsewhere, or into the other party's box, go back to their places.
    for (TGoodsContainer* container : Containers) {
        container->Arrange();
    }
}

void TGoodsDivider::DoEndDrag() {
    if (RubberBanding) {
        const QRect band = RubberRect();
        DrawRubberBand(band);
        RubberBanding = false;
        for (TGoodsIcon* icon : Icons) {
            // Grown by one pixel so icons touching the band's right or bottom edge count. Icons
            // are added to the selection left from the press.
            if (icon->BoundsRect.intersects(band.adjusted(0, 0, 1, 1))) {
                icon->SetSelected(true);
            }
        }
        return;
    }
    for (TGoodsIcon* icon : Dragged) {
        icon->Dragging = false;
    }
    Dragged.clear();
}

void TGoodsDivider::CancelDrag() {
    if (RubberBanding) {
        DrawRubberBand(RubberRect());
        RubberBanding = false;
    }
    for (TGoodsIcon* icon : Dragged) {
        icon->Dragging = false;
    }
    Dragged.clear();
    // Regrouping and arranging run only when a unit was split off at the press.
    if (tookOne_ && Regroup) {
        // The unit taken off a pile goes back onto it.
        Regroup();
        for (TGoodsContainer* container : Containers) {
            container->Arrange();
        }
    }
    tookOne_ = false;
}

void TGoodsDivider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Shift or Ctrl adds to or toggles the selection. The selection changes at the press, before
    // any drag.
    MouseDown(PixelUnder(*this, *event), (mods & (Qt::ShiftModifier | Qt::ControlModifier)) != 0);
    // The drag itself begins once the mouse has moved far enough.
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = PixelUnder(*this, *event);
}

void TGoodsDivider::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        return;
    }
    const QPoint point = PixelUnder(*this, *event);
    if (!dragging_ &&
        (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
    }
    if (dragging_) {
        DragOver(point);
    }
}

void TGoodsDivider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (!dragging_) {
        // A release without a drag ends a band or drag and returns a split-off unit.
        CancelDrag();
        return;
    }
    dragging_ = false;
    const QPoint point = PixelUnder(*this, *event);
    // The icons move to the release point before the drop. DoEndDrag runs after DragDrop because
    // DragDrop needs the drag list. For a band, DragDrop returns at once and DoEndDrag does the
    // selecting.
    DragOver(point);
    DragDrop(point);
    DoEndDrag();
    // Repainted whole, since icons may have moved in any container.
    update();
}
