// SPDX-License-Identifier: GPL-3.0-or-later
// The closing credits, a program of its own that shares nothing with the game.
#include "outroform.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));

    TForm1 form;
    // The whole screen, also where no window manager would grow a full-screen window.
    form.setGeometry(QApplication::primaryScreen()->geometry());
    form.showFullScreen();
    return QApplication::exec();
}
