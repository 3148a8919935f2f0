// Answers a modal window from inside its modal loop, for the market window's tests.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `step` once the modal widget of type T is up, polling the event loop. A step that
// stops at a failed assertion leaves its window open; it is closed so the test ends.
template <typename T> void WhenModal(std::function<void(T*)> step) {
    QTimer::singleShot(20, [step] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            step(w);
            if (w->isVisible()) {
                w->reject();
            }
        } else {
            WhenModal<T>(step);
        }
    });
}
