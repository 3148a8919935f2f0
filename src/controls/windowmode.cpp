// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/windowmode.h"

#include "controls/windowplacement.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& GameWindow() {
    static QPointer<QWidget> window;
    return window;
}

bool& FullScreen() {
    static bool fullScreen = true;
    return fullScreen;
}

} // namespace

void ShowGameWindow(QWidget& window, bool fullScreen) {
    GameWindow() = &window;
    FullScreen() = fullScreen;
    if (fullScreen) {
        CoverScreen(window);
        window.showFullScreen();
    } else {
        window.showNormal();
    }
}

void SetFullScreen(bool fullScreen) {
    if (GameWindow() != nullptr && fullScreen != FullScreen()) {
        ShowGameWindow(*GameWindow(), fullScreen);
    }
}

bool IsFullScreen() {
    return FullScreen();
}
