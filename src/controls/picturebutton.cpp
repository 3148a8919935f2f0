// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/picturebutton.h"

#include "controls/gamepicture.h"
#include "controls/gamescale.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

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

namespace {

// Runs an action once, when a widget is first shown.
class TOnFirstShow : public QObject {
  public:
    TOnFirstShow(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            const std::function<void()> action = std::move(action_);
            action_ = nullptr;
            action();
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

} // namespace

TPictureButton* MakePictureButton(QWidget* parent, const QString& name, QRect place,
                                  const QString& hint,
                                  const std::function<QPixmap(bool pressed)>& missing) {
    auto* button = new TPictureButton(parent);
    const auto load = [button, name, missing](bool first) {
        const QImage normal = LoadGamePicture(name + QStringLiteral("1.bmp"));
        const QImage pressed = LoadGamePicture(name + QStringLiteral("2.bmp"));
        // Pictures put in for missing files stay when the scale changes.
        if (first || !normal.isNull()) {
            button->Picture1 =
                normal.isNull() && missing ? missing(false) : QPixmap::fromImage(normal);
            button->Picture3 = QPixmap::fromImage(normal);
        }
        if (first || !pressed.isNull()) {
            button->Picture2 =
                pressed.isNull() && missing ? missing(true) : QPixmap::fromImage(pressed);
        }
        button->update();
    };
    // Drawn from their documents at a scale other than 1, the pictures cost a little each; a
    // window's buttons are drawn when the button is first shown, not when the window is made.
    if (qFuzzyCompare(PictureScale(), 1) || button->isVisible()) {
        load(true);
    } else {
        new TOnFirstShow(button, [load] { load(true); });
    }
    RedrawOnScaleChange(button, [load] { load(false); });
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
