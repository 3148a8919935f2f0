// SPDX-License-Identifier: GPL-3.0-or-later
// Answering a modal window of the game from inside its own event loop, once it is on screen.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

inline bool OnScreen(QWidget* window) {
    return window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

// Runs `step` on the modal window of type T once it is on screen; a dialog the step leaves
// open is then cancelled. When the window does not come up, whatever modal window is up
// instead is cancelled, so that the test goes on to fail rather than wait.
template <typename T>
void OnModal(std::function<void(T*)> step, QDeadlineTimer deadline = QDeadlineTimer(10000)) {
    QTimer::singleShot(20, [step, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<T*>(modal);
        if (window == nullptr || !OnScreen(window)) {
            if (!deadline.hasExpired()) {
                OnModal<T>(step, deadline);
            } else {
                ADD_FAILURE() << T::staticMetaObject.className() << " did not come up";
                if (auto* other = qobject_cast<QDialog*>(modal)) {
                    other->reject();
                }
            }
            return;
        }
        step(window);
        if (window->isVisible()) {
            window->reject();
        }
    });
}
