// SPDX-License-Identifier: GPL-3.0-or-later
// Answers a modal window from inside its modal loop, for the market window's tests.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// How long a test waits for the window it expects before it fails instead of hanging.
constexpr int kModalPatienceMs = 10000;

// Runs `step` once the modal widget of type T is up, polling the event loop. A step that
// stops at a failed assertion leaves its window open; it is closed so the test ends. When no
// such window comes up in time the test fails, and whatever modal window holds it instead is
// closed, so the suite goes on rather than hanging until its time-out.
template <typename T> void WhenModal(std::function<void(T*)> step, int waitedMs = 0) {
    constexpr int kPollMs = 20;
    QTimer::singleShot(kPollMs, [step, waitedMs] {
        QWidget* const modal = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<T*>(modal)) {
            step(w);
            if (w->isVisible()) {
                w->reject();
            }
        } else if (waitedMs + kPollMs >= kModalPatienceMs) {
            ADD_FAILURE() << "the expected " << T::staticMetaObject.className()
                          << " did not come up within " << kModalPatienceMs / 1000 << " s";
            if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            } else if (modal != nullptr) {
                modal->close();
            }
        } else {
            WhenModal<T>(step, waitedMs + kPollMs);
        }
    });
}
