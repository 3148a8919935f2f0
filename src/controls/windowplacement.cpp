// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

QPointer<const QWidget>& Panel() {
    static QPointer<const QWidget> panel;
    return panel;
}

// The panel while its window is on screen.
const QWidget* ShownPanel() {
    const QWidget* panel = Panel();
    return panel != nullptr && panel->window()->isVisible() ? panel : nullptr;
}

QScreen* ScreenOf(const QWidget& window) {
    if (const QWidget* panel = ShownPanel()) {
        return panel->screen();
    }
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Marks the windows placed here, so that they are placed again at every showing; a window
// whose own code moved it keeps its place.
constexpr char kPlacedHere[] = "centredOverGame";

// Windows of their own that the program shows without placing them itself. Qt puts popup
// menus, combo box lists and tool tips where they belong.
bool Placeable(const QWidget& widget) {
    if (!widget.isWindow() ||
        (widget.testAttribute(Qt::WA_Moved) && !widget.property(kPlacedHere).toBool())) {
        return false;
    }
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    const QWidget* panel = Panel();
    return panel == nullptr || &widget != panel->window();
}

// A window larger than the screen is made as small as the screen, as far as its contents
// let it: the screen has only the panel's 480 logical pixels of height when the game is
// scaled to fill a wide screen.
void FitOnScreen(QWidget& window) {
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = ScreenOf(window)->availableGeometry().size() - frame;
    if (window.width() > room.width() || window.height() > room.height()) {
        window.resize(window.size().boundedTo(room));
    }
}

// Places every placeable window as it is shown (before it is mapped) and when its size is
// changed by the program while it is up (a message box sizes itself as it is shown); sizes
// the user drags are left alone. The position counts as the window's own, so a dialog does
// not move itself over its parent afterwards.
class TWindowPlacer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize) && !event->spontaneous() &&
            watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            // Resize events of a hidden window are held back until it is shown.
            if (Placeable(*window) && (type == QEvent::Show || window->isVisible())) {
                if (type == QEvent::Show) {
                    FitOnScreen(*window);
                }
                CentreOver(*window, GameArea(*window));
                window->setProperty(kPlacedHere, true);
            }
        }
        return false;
    }
};

} // namespace

void CentreWindowsOver(const QWidget* panel) {
    Panel() = panel;
    static QPointer<TWindowPlacer> placer;
    if (placer == nullptr && qApp != nullptr) {
        placer = new TWindowPlacer(qApp);
        qApp->installEventFilter(placer);
    }
}

bool IsCentredOverGame(const QWidget& window) {
    return window.property(kPlacedHere).toBool();
}

QRect GameArea(const QWidget& window) {
    if (const QWidget* panel = ShownPanel()) {
        return {panel->mapToGlobal(QPoint(0, 0)), panel->size()};
    }
    return ScreenOf(window)->geometry();
}

void CentreOver(QWidget& window, const QRect& area) {
    // The frame is known only once a window manager has framed the window; without one the
    // frame is the window.
    const QSize size = window.frameGeometry().size();
    const QRect screen = ScreenOf(window)->geometry();
    const int x = area.x() + (area.width() - size.width()) / 2;
    const int y = area.y() + (area.height() - size.height()) / 2;
    window.move(std::max(screen.x(), std::min(x, screen.x() + screen.width() - size.width())),
                std::max(screen.y(), std::min(y, screen.y() + screen.height() - size.height())));
}

void CoverScreen(QWidget& window) {
    // When the game plays in a window, that window is the screen the game covers.
    const QWidget* panel = ShownPanel();
    if (panel != nullptr && &window != panel->window() && !panel->window()->isFullScreen()) {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(panel->window()->geometry());
        window.setWindowState(window.windowState() &
                              ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        return;
    }
    window.setGeometry(ScreenOf(window)->geometry());
    window.setWindowState((window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                          Qt::WindowFullScreen);
}
