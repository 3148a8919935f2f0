// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/customimage.h"

#include "controls/gamepicture.h"

#include <QMouseEvent>
#include <QPainter>

TCustomImage::TCustomImage(QWidget* parent) : QWidget(parent) {
    // A picture let go is drawn at the new scale when it is next needed.
    RedrawOnScaleChange(this, [this] {
        if (!source_.isEmpty() && !released_) {
            LoadPicture(QString(source_));
        }
    });
}

void TCustomImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    source_.clear();
    released_ = false;
    const QSize logical = LogicalSize(picture_);
    pictureSize_ = logical;
    if (autoSize_ && logical.width() > 0 && logical.height() > 0) {
        resize(logical);
    }
    // A picture covering the whole control needs no background painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !picture_.isNull() && !picture_.hasAlphaChannel() && logical == size());
    update();
}

void TCustomImage::LoadPicture(const QString& name) {
    // Drawn from its document at a scale other than 1, a picture costs a few milliseconds; for
    // a control not yet on screen it is drawn when first needed (see Picture()), and its size
    // is read from the bitmap's header meanwhile.
    if (!isVisible() && !qFuzzyCompare(PictureScale(), 1)) {
        const QSize logical = GamePictureSize(name);
        if (logical.isValid()) {
            picture_ = QImage();
            source_ = name;
            released_ = true;
            pictureSize_ = logical;
            if (autoSize_) {
                resize(logical);
            }
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            update();
            return;
        }
    }
    SetPicture(LoadGamePicture(name));
    source_ = name;
}

void TCustomImage::LoadKeptPicture(const QString& name) {
    SetPicture(LoadKeptGamePicture(name));
    source_ = name;
}

void TCustomImage::SetStretch(bool value) {
    stretch_ = value;
    update();
}

void TCustomImage::SetCenter(bool value) {
    center_ = value;
    update();
}

const QImage& TCustomImage::Picture() const {
    if (released_) {
        released_ = false;
        picture_ = LoadGamePicture(source_);
    }
    return picture_;
}

QRect TCustomImage::DestRect() const {
    if (stretch_) {
        return rect();
    }
    const QSize logical = pictureSize_;
    if (center_) {
        // C++ division truncates toward zero, as the offsets must.
        return QRect((width() - logical.width()) / 2, (height() - logical.height()) / 2,
                     logical.width(), logical.height());
    }
    return QRect(QPoint(0, 0), logical);
}

void TCustomImage::paintEvent(QPaintEvent* event) {
    if (Picture().isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // Unstretched, the picture is drawn at its own resolution, pixel for pixel.
    if (stretch_) {
        painter.drawImage(DestRect(), picture_);
    } else {
        painter.drawImage(DestRect().topLeft(), picture_);
    }
}

void TCustomImage::hideEvent(QHideEvent* event) {
    // A picture drawn from its document for a scale other than 1 is large; while the control
    // is hidden it is let go, and drawn again when it is next needed.
    if (!source_.isEmpty() && !released_ && !qFuzzyCompare(PictureScale(), 1)) {
        picture_ = QImage();
        released_ = true;
    }
    QWidget::hideEvent(event);
}

void TCustomImage::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event);
    QWidget::mouseReleaseEvent(event);
}

void TCustomImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event);
    QWidget::mouseMoveEvent(event);
}
