// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/customcreature.h"

#include "controls/imagelist.h"
#include "work/customcontainer.h"
#include "work/customdivider.h"

#include <QPainter>

TCustomCreature::TCustomCreature(TCustomDivider* divider, int x, int y, const TImageList* images,
                                 TCustomContainer* container)
    : Divider(divider), Images(images) {
    // Without an image list the rectangle is empty, so Paint skips the token and InvalidateRect
    // ignores it.
    const int w = images ? images->Width() : 0;
    const int h = images ? images->Height() : 0;
    BoundsRect = {x, y, x + w, y + h};
    // This call happens inside the base constructor, so it always runs this class's SetContainer,
    // even for a subclass that overrides it.
    SetContainer(container);
}

void TCustomCreature::DrawFrame(QPainter& canvas) {
    // A solid green frame two pixels wide just inside BoundsRect, so the token's own
    // repaint covers it. Four filled strips: stroking a wide pen costs far more, and a drag
    // step may draw a hundred frames.
    const QColor green(0x00, 0x80, 0x00);
    const TRect& r = BoundsRect;
    canvas.fillRect(r.Left, r.Top, r.Width(), 2, green);
    canvas.fillRect(r.Left, r.Bottom - 2, r.Width(), 2, green);
    canvas.fillRect(r.Left, r.Top, 2, r.Height(), green);
    canvas.fillRect(r.Right - 2, r.Top, 2, r.Height(), green);
}

void TCustomCreature::Draw(QPainter& canvas) {
    if (Images) {
        Images->Draw(canvas, BoundsRect.Left, BoundsRect.Top, ImageIndex);
    }
    // The frame is drawn after the picture, so it lies on top of the picture's edge pixels.
    if (selected_) {
        DrawFrame(canvas);
    }
}

void TCustomCreature::SetSelected(bool value) {
    if (value != selected_) {
        Invalidate();
        selected_ = value;
    }
}

void TCustomCreature::MoveTo(QPoint p) {
    Invalidate();
    // Offsetting by the difference puts the top-left corner at p and keeps the size.
    BoundsRect.Offset(p.x() - BoundsRect.Left, p.y() - BoundsRect.Top);
    if (Divider) {
        const int w = Divider->width();
        const int h = Divider->height();
        const TRect& r = BoundsRect;
        // Pushes the token back inside the divider. For example, with a width of 400 and Right at
        // 410, dx is 10 and the token moves 10 pixels left; with Left at -3, dx is -3 and it moves
        // 3 right. Left is tested first, so a token wider than the divider ends with Left at 0.
        const int dx = r.Left < 0 ? r.Left : (r.Right > w ? r.Right - w : 0);
        const int dy = r.Top < 0 ? r.Top : (r.Bottom > h ? r.Bottom - h : 0);
        BoundsRect.Offset(-dx, -dy);
    }
    // Both the old and the new rectangle are invalidated, so the place the token left is drawn
    // again from the background.
    Invalidate();
}

void TCustomCreature::MoveBy(int dx, int dy) {
    MoveTo({BoundsRect.Left + dx, BoundsRect.Top + dy});
}

void TCustomCreature::SetContainer(TCustomContainer* container) {
    // Returning on the same container also keeps a token from being listed twice in one container.
    if (container == container_) {
        return;
    }
    if (container_) {
        container_->Remove(this);
    }
    container_ = container;
    if (container_) {
        // Appending keeps Creatures in the order of entry.
        container_->Creatures.push_back(this);
    }
}

void TCustomCreature::Invalidate() const {
    if (Divider) {
        Divider->InvalidateRect(BoundsRect);
    }
}
