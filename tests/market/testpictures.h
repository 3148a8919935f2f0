// SPDX-License-Identifier: GPL-3.0-or-later
// Image lists and mouse helpers for the market's widget tests.
#pragma once

#include "controls/imagelist.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

// Goods pictures 20 × 23, one colour per kind.
inline std::unique_ptr<TImageList> GoodsPictures() {
    // Six pictures, one for each goods kind. Hues step by 60 degrees (0, 60, …, 300), so each kind
    // gets a different colour.
    auto list = std::make_unique<TImageList>(QSize(20, 23));
    for (int k = 0; k < 6; ++k) {
        QImage picture(20, 23, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(k * 60, 200, 200));
        // Every fill has 200 as its brightest channel, so no picture here equals the magenta
        // passed as the second argument.
        list->Add(picture, qRgb(255, 0, 255));
    }
    return list;
}

// Three plain white pictures of 210 × 150, added with the same magenta argument.
inline std::unique_ptr<TImageList> BubblePictures() {
    auto list = std::make_unique<TImageList>(QSize(210, 150));
    for (int i = 0; i < 3; ++i) {
        QImage picture(210, 150, QImage::Format_RGB32);
        picture.fill(Qt::white);
        list->Add(picture, qRgb(255, 0, 255));
    }
    return list;
}

// Builds one mouse event at a point in the widget's own coordinates, with the global position
// mapped from that point. sendEvent delivers it at once, so the widget has handled it when this
// returns.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The button that changes is always the left one. `buttons` is what is held after the event,
    // so a release passes NoButton.
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), Qt::LeftButton,
                      buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves in two steps to `to` and releases there.
inline void DragMouse(QWidget* widget, QPoint from, QPoint to,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    // The midpoint move gives a widget that follows motion at least one step between the press and
    // the end point.
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}
