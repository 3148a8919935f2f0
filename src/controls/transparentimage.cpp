// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/transparentimage.h"

#include "controls/gamepicture.h"

#include <QPaintEvent>
#include <QPainter>

TTransparentImage::TTransparentImage(QWidget* parent) : TCustomImage(parent) {
}

// The colour depends on the picture only when taken from a corner, so the current location is
// applied again below; under tclCustom the stored colour is kept.
void TTransparentImage::SetPicture(const QImage& picture) {
    TCustomImage::SetPicture(picture);
    // The background shows through, so the control is never opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetTranspColourLoc(loc_);
}

void TTransparentImage::SetTranspColour(QRgb colour) {
    loc_ = tclCustom;
    transpColour_ = colour;
    update();
}

void TTransparentImage::SetTranspColourLoc(TTranspColourLoc loc) {
    loc_ = loc;
    const QImage& p = Picture();
    if (!p.isNull() && loc != tclCustom) {
        const int right = p.width() - 1;
        const int bottom = p.height() - 1;
        // The last branch covers tclLowerRight; for a 100 × 50 picture, tclUpperRight picks (99,
        // 0) and tclLowerLeft picks (0, 49).
        const QPoint corner = loc == tclUpperLeft    ? QPoint(0, 0)
                              : loc == tclUpperRight ? QPoint(right, 0)
                              : loc == tclLowerLeft  ? QPoint(0, bottom)
                                                     : QPoint(right, bottom);
        transpColour_ = p.pixel(corner);
    }
    update();
}

QImage TTransparentImage::Composed() const {
    QImage work = NewCanvas(size());
    // Filling first makes every part of the control the picture does not cover take the
    // transparent colour, so it shows the background.
    work.fill(transpColour_);
    if (!Picture().isNull()) {
        QPainter painter(&work);
        if (Stretch()) {
            painter.drawImage(DestRect(), Picture());
        } else {
            painter.drawImage(DestRect().topLeft(), Picture());
        }
    }
    return MakeTransparent(work, transpColour_);
}

void TTransparentImage::paintEvent(QPaintEvent* event) {
    // Without a picture or with no area nothing is painted, so only the background shows.
    if (Picture().isNull() || size().isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The composed image is rebuilt for every paint; the clip only limits which part reaches the
    // screen.
    painter.drawImage(0, 0, Composed());
}
