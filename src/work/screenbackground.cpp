// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/screenbackground.h"

#include "controls/gamepicture.h"

#include <QColor>

QPixmap LoadScreenBackground(const QString& name) {
    const QImage picture = LoadGamePicture(name);
    if (!picture.isNull()) {
        return QPixmap::fromImage(picture);
    }
    // The part of the 640 × 480 game panel left of the side panel.
    QPixmap board(563, 480);
    board.fill(QColor(0x5a, 0x4a, 0x32));
    return board;
}
