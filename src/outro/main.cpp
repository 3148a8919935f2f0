// SPDX-License-Identifier: GPL-3.0-or-later
// The closing credits, a program of its own that shares nothing with the game.
#include "outroform.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));

    // Drawn like the game, at the largest scale at which its 640 × 480 fit the screen.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSizeF pixels = QSizeF(screen->size()) * screen->devicePixelRatio();
        const qreal fit = std::min(pixels.width() / 640, pixels.height() / 480);
        QHighDpiScaling::setGlobalFactor(fit / screen->devicePixelRatio());
    }

    TForm1 form;
    // The whole screen, also where no window manager would grow a full-screen window.
    form.setGeometry(QApplication::primaryScreen()->geometry());
    form.showFullScreen();
    return QApplication::exec();
}
