// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/customimage.h"

#include "controls/gamepicture.h"

#include <QMouseEvent>
#include <QPainter>

TCustomImage::TCustomImage(QWidget* parent) : QWidget(parent) {
}

void TCustomImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (autoSize_ && picture_.width() > 0 && picture_.height() > 0) {
        resize(picture_.size());
    }
    // A picture covering the whole control needs no background painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !picture_.isNull() && !picture_.hasAlphaChannel() && picture_.size() == size());
    update();
}

void TCustomImage::LoadPicture(const QString& name) {
    SetPicture(LoadGamePicture(name));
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
    if (center_) {
        // C++ division truncates toward zero, as the offsets must.
        return QRect((width() - picture_.width()) / 2, (height() - picture_.height()) / 2,
                     picture_.width(), picture_.height());
    }
    return QRect(0, 0, picture_.width(), picture_.height());
}

void TCustomImage::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(DestRect(), picture_);
}

void TCustomImage::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event);
    QWidget::mouseReleaseEvent(event);
}

void TCustomImage::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event);
    QWidget::mouseMoveEvent(event);
}
