// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamescale.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>
#include <cmath>

namespace {

qreal& CurrentScale() {
    static qreal scale = 1;
    return scale;
}

// Qt warns when its global factor changes while windows exist; the game rescales its windows
// itself right after, so the warning says nothing here and is kept out of the log.
QtMessageHandler& PreviousHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

void QuietRescaleWarning(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QHighDpiScaling::setFactor"))) {
        return;
    }
    if (PreviousHandler() != nullptr) {
        PreviousHandler()(type, context, message);
    }
}

} // namespace

qreal FitScale(QSize pixels) {
    if (pixels.isEmpty()) {
        return 1;
    }
    return std::min(qreal(pixels.width()) / kPanelSize.width(),
                    qreal(pixels.height()) / kPanelSize.height());
}

QPoint PixelUnder(const QWidget& widget, const QMouseEvent& event) {
    const QPointF position = event.position();
    const QPointF inWindow =
        event.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
    // An event made for the widget alone (not through its window) has no position in the
    // window; its own position is then taken as it is.
    const QPointF difference = inWindow - position;
    const QPointF exact =
        std::abs(difference.x()) <= 0.5 && std::abs(difference.y()) <= 0.5 ? inWindow : position;
    return {static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y()))};
}

qreal GameScale() {
    return CurrentScale();
}

void SetGameScale(qreal scale) {
    if (!(scale > 0) || qFuzzyCompare(scale, CurrentScale())) {
        return;
    }
    static const bool installed = [] {
        PreviousHandler() = qInstallMessageHandler(QuietRescaleWarning);
        return true;
    }();
    Q_UNUSED(installed);
    // A screen may have a factor of its own (the desktop's DPI setting); Qt multiplies the
    // global factor with it.
    qreal screenFactor = 1;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenFactor = screen->devicePixelRatio() / CurrentScale();
    }
    CurrentScale() = scale;
    QHighDpiScaling::setGlobalFactor(scale / screenFactor);
    emit TGameScaleNotifier::Instance().ScaleChanged(scale);
}

TGameScaleNotifier& TGameScaleNotifier::Instance() {
    static TGameScaleNotifier notifier;
    return notifier;
}
