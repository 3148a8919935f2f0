// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/picturebutton.h"

#include "controls/gamepicture.h"
#include "controls/gamescale.h"

#include <QMouseEvent>
#include <QPainter>

TPictureButton::TPictureButton(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TPictureButton::TimerTick);
}

void TPictureButton::SetMoveFocus(bool value) {
    moveFocus_ = value;
    // Without a button held Qt reports moves only to widgets that track the mouse.
    setMouseTracking(value);
}

void TPictureButton::SetLook(TLook look) {
    look_ = look;
    update();
}

void TPictureButton::paintEvent(QPaintEvent*) {
    const QPixmap& picture = look_ == lkPressed   ? Picture2
                             : look_ == lkPointed ? Picture3
                                                  : Picture1;
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture);
    }
}

void TPictureButton::mousePressEvent(QMouseEvent* event) {
    SetLook(lkPressed);
    mouseDown_ = true;
    if (event->button() == Qt::LeftButton) {
        emit MouseDown();
    }
}

void TPictureButton::mouseReleaseEvent(QMouseEvent* event) {
    SetLook(lkNormal);
    mouseDown_ = false;
    if (event->button() == Qt::LeftButton) {
        emit MouseUp();
        // Like any button: a release outside it is no click.
        if (rect().contains(PixelUnder(*this, *event))) {
            emit Click();
        }
    }
}

void TPictureButton::mouseMoveEvent(QMouseEvent* event) {
    if (moveFocus_) {
        const QPoint p = PixelUnder(*this, *event);
        if (look_ != lkPointed && p.x() != lastPoint_.x() && p.y() != lastPoint_.y()) {
            SetLook(lkPointed);
        } else {
            lastPoint_ = p;
        }
        ++moveCount_;
        timer_.start();
    }
    QWidget::mouseMoveEvent(event);
}

void TPictureButton::TimerTick() {
    if (look_ == lkPointed && !mouseDown_) {
        if (moveCount_ < 1) {
            SetLook(lkNormal);
            timer_.stop();
        } else {
            moveCount_ = 0;
        }
    } else if (look_ == lkNormal) {
        // Nothing left to end: stop ticking so an idle game uses no CPU.
        timer_.stop();
    }
}

TPictureButton* MakePictureButton(QWidget* parent, const QString& name, QRect place,
                                  const QString& hint) {
    auto* button = new TPictureButton(parent);
    const auto load = [button, name](bool first) {
        const QImage normal = LoadGamePicture(name + QStringLiteral("1.bmp"));
        const QImage pressed = LoadGamePicture(name + QStringLiteral("2.bmp"));
        // Pictures put in for missing files stay when the scale changes.
        if (first || !normal.isNull()) {
            button->Picture1 = QPixmap::fromImage(normal);
            button->Picture3 = button->Picture1;
        }
        if (first || !pressed.isNull()) {
            button->Picture2 = QPixmap::fromImage(pressed);
        }
        button->update();
    };
    load(true);
    RedrawOnScaleChange(button, [load] { load(false); });
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
