// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/customimage.h"

#include "controls/gamepicture.h"

#include <QMouseEvent>
#include <QPainter>

TCustomImage::TCustomImage(QWidget* parent) : QWidget(parent) {
    RedrawOnScaleChange(this, [this] {
        if (!source_.isEmpty()) {
            LoadPicture(QString(source_));
        }
    });
}

void TCustomImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    source_.clear();
    const QSize logical = LogicalSize(picture_);
    if (autoSize_ && logical.width() > 0 && logical.height() > 0) {
        resize(logical);
    }
    // A picture covering the whole control needs no background painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !picture_.isNull() && !picture_.hasAlphaChannel() && logical == size());
    update();
}

void TCustomImage::LoadPicture(const QString& name) {
    SetPicture(LoadGamePicture(name));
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

QRect TCustomImage::DestRect() const {
    if (stretch_) {
        return rect();
    }
    const QSize logical = LogicalSize(picture_);
    if (center_) {
        // C++ division truncates toward zero, as the offsets must.
        return QRect((width() - logical.width()) / 2, (height() - logical.height()) / 2,
                     logical.width(), logical.height());
    }
    return QRect(QPoint(0, 0), logical);
}

void TCustomImage::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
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

void TCustomImage::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event);
    QWidget::mouseReleaseEvent(event);
}

void TCustomImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event);
    QWidget::mouseMoveEvent(event);
}
