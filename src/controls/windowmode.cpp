// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/windowmode.h"

#include "controls/gamescale.h"
#include "controls/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qplatformwindow.h>

#include <cmath>

namespace {

// Below this the game's texts can no longer be read; a smaller window shows the panel cut.
constexpr qreal kSmallestScale = 0.5;
// The share of the screen a window takes when the game leaves full screen.
constexpr qreal kWindowShare = 0.8;
// Scales closer than this are the same: rounding a window's logical size to whole pixels
// moves its fitting scale by less, and must not start another rescale.
constexpr qreal kScaleTolerance = 0.005;

QPointer<QWidget>& GameWindow() {
    static QPointer<QWidget> window;
    return window;
}

bool& FullScreen() {
    static bool fullScreen = true;
    return fullScreen;
}

QScreen* ScreenOf(const QWidget& window) {
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// A size on `screen` in device pixels, whatever the scale is now.
QSize DevicePixels(QSize logical, const QScreen& screen) {
    return (QSizeF(logical) * screen.devicePixelRatio()).toSize();
}

// The screen's own size in device pixels (its logical size is rounded down to whole pixels).
QSize ScreenPixels(const QScreen& screen) {
    return screen.handle() != nullptr ? screen.handle()->geometry().size()
                                      : DevicePixels(screen.size(), screen);
}

// The size the window system gave the window, in device pixels.
QSize NativeSize(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->handle() != nullptr) {
        return handle->handle()->geometry().size();
    }
    return DevicePixels(window.size(), *ScreenOf(window));
}

// Windows that are up when the scale changes keep their logical geometry, but the window
// system still has them at the old scale's size; they are given the device size of the new
// scale, and a window centred over the game is centred over it again.
void RefitOtherWindows(const QWidget& gameWindow) {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == &gameWindow || !window->isVisible() || window->windowType() == Qt::Popup ||
            window->windowType() == Qt::ToolTip || window->windowHandle() == nullptr ||
            window->windowHandle()->handle() == nullptr) {
            continue;
        }
        const qreal scale = window->windowHandle()->devicePixelRatio();
        QPlatformWindow* native = window->windowHandle()->handle();
        native->setGeometry(
            QRect(native->geometry().topLeft(), (QSizeF(window->size()) * scale).toSize()));
        if (IsCentredOverGame(*window)) {
            CentreOver(*window, GameArea(*window));
        }
        // Its logical size is the same, so nothing else asks for the new scale's picture.
        window->update();
    }
}

// In window mode: after the window changes size, the game takes the scale that fits it and
// gives the window the logical size that keeps its size on screen.
class TWindowScaler : public QObject {
  public:
    using QObject::QObject;

    void Schedule() {
        if (!pending_) {
            pending_ = true;
            // Once per turn of the event loop: a window dragged larger sends many sizes.
            QTimer::singleShot(0, this, [this] { Rescale(); });
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == GameWindow() && !FullScreen()) {
            Schedule();
        }
        // F11 in any of the game's windows, also while a dialog is up. A key reaches the
        // window system's window before any widget, so it is taken there once.
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_F11 && !key->isAutoRepeat() && GameWindow() != nullptr) {
                SetFullScreen(!FullScreen());
                return true;
            }
        }
        return false;
    }

  private:
    void Rescale() {
        pending_ = false;
        QWidget* window = GameWindow();
        if (window == nullptr || FullScreen() || !window->isVisible()) {
            return;
        }
        const QSize native = NativeSize(*window);
        const qreal scale = std::max(kSmallestScale, FitScale(native));
        if (std::abs(scale - GameScale()) < kScaleTolerance) {
            return;
        }
        SetGameScale(scale);
        window->resize(qRound(native.width() / scale), qRound(native.height() / scale));
        RefitOtherWindows(*window);
    }

    bool pending_ = false;
};

TWindowScaler& Scaler() {
    static QPointer<TWindowScaler> scaler;
    if (scaler == nullptr) {
        scaler = new TWindowScaler(qApp);
        qApp->installEventFilter(scaler);
    }
    return *scaler;
}

qreal FullScreenScale(const QScreen& screen) {
    return FitScale(ScreenPixels(screen));
}

// A window of most of the screen.
qreal WindowScale(const QScreen& screen) {
    const QSize available = DevicePixels(screen.availableSize(), screen);
    return std::max(kSmallestScale, FitScale(available * kWindowShare));
}

void ShowFullScreen(QWidget& window) {
    const QScreen& screen = *ScreenOf(window);
    SetGameScale(FullScreenScale(screen));
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    CoverScreen(window);
    window.showFullScreen();
    RefitOtherWindows(window);
}

// A window of most of the screen, at the scale that fits it, in the middle of the screen.
void ShowInWindow(QWidget& window) {
    const QScreen& screen = *ScreenOf(window);
    SetGameScale(WindowScale(screen));
    // An ordinary window: a frame to move it by and to drag its size.
    window.setWindowFlag(Qt::FramelessWindowHint, false);
    window.setWindowState(window.windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    window.resize(kPanelSize);
    window.showNormal();
    CentreOver(window, screen.availableGeometry());
    RefitOtherWindows(window);
}

} // namespace

void SetScaleForMode(bool fullScreen) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        SetGameScale(fullScreen ? FullScreenScale(*screen) : WindowScale(*screen));
    }
}

void ShowGameWindow(QWidget& window, bool fullScreen) {
    const bool changed = GameWindow() == &window && fullScreen != FullScreen();
    GameWindow() = &window;
    FullScreen() = fullScreen;
    Scaler();
    if (fullScreen) {
        ShowFullScreen(window);
    } else {
        ShowInWindow(window);
    }
    if (changed) {
        emit TWindowModeNotifier::Instance().FullScreenChanged(fullScreen);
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

TWindowModeNotifier& TWindowModeNotifier::Instance() {
    static TWindowModeNotifier notifier;
    return notifier;
}
