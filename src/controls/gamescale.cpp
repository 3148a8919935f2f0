// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamescale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>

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
