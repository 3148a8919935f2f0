// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer events as the window system sends them: in device pixels of a window, so that a
// test at the game's scale goes through the same conversion to logical positions as a
// pupil's mouse does.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <cmath>

class TDevicePointer {
  public:
    // `widget` must be shown; `scale` is the scale the game is drawn at.
    TDevicePointer(QWidget* widget, qreal scale) : widget_(widget), scale_(scale) {}

    // The first and the last device pixel that lie inside a logical pixel of the widget: its
    // top left and its bottom right corner on screen.
    QPoint First(QPoint logical) const {
        const QPoint w = widget_->mapTo(widget_->window(), logical);
        return {Up(w.x() * scale_), Up(w.y() * scale_)};
    }
    QPoint Last(QPoint logical) const {
        const QPoint w = widget_->mapTo(widget_->window(), logical);
        return {Up((w.x() + 1) * scale_) - 1, Up((w.y() + 1) * scale_) - 1};
    }

    void Press(QPoint device, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        buttons_ = Qt::LeftButton;
        Send(device, Qt::LeftButton, QEvent::MouseButtonPress, modifiers);
    }
    void Move(QPoint device, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(device, Qt::NoButton, QEvent::MouseMove, modifiers);
    }
    void Release(QPoint device, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        buttons_ = Qt::NoButton;
        Send(device, Qt::LeftButton, QEvent::MouseButtonRelease, modifiers);
    }
    void Click(QPoint device) {
        Move(device);
        Press(device);
        Release(device);
    }
    // Pressed at `from`, moved there in a few steps and let go at `to`.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Move(from, modifiers);
        Press(from, modifiers);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            Move(from + (to - from) * i / kSteps, modifiers);
        }
        Release(to, modifiers);
    }

  private:
    // Scales of the game are exact in binary (1.5, 2.25, 3); the tolerance keeps a product
    // that is a whole number from rounding up past it.
    static int Up(qreal value) { return static_cast<int>(std::ceil(value - 1e-9)); }

    void Send(QPoint device, Qt::MouseButton button, QEvent::Type type,
              Qt::KeyboardModifiers modifiers) {
        QWindow* window = widget_->window()->windowHandle();
        const QPointF global = QPointF(device) + QPointF(window->position()) * scale_;
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, QPointF(device), global, buttons_, button, type, modifiers);
    }

    QWidget* widget_;
    qreal scale_;
    Qt::MouseButtons buttons_ = Qt::NoButton;
};
