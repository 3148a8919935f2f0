// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/screenbackground.h"

#include "controls/gamepicture.h"

#include <QColor>

namespace {

// The part of the 640 × 480 game panel left of the side panel.
constexpr QSize kBoardSize(563, 480);

} // namespace

QPixmap LoadScreenBackground(const QString& name) {
    const QImage picture = LoadGamePicture(name);
    if (!picture.isNull()) {
        return QPixmap::fromImage(picture);
    }
    // A missing or unreadable picture gives a board of kBoardSize in one plain colour.
    QPixmap board(kBoardSize);
    board.fill(QColor(0x5a, 0x4a, 0x32));
    return board;
}

QPixmap FirstScreenBackground(const QString& name) {
    // At any other scale this returns an empty pixmap, which the screens' showEvent fills later.
    return qFuzzyCompare(PictureScale(), 1) ? LoadScreenBackground(name) : QPixmap();
}

QSize ScreenBackgroundSize(const QString& name) {
    const QSize size = GamePictureSize(name);
    // An invalid or empty size falls back to the board size.
    return size.isValid() && !size.isEmpty() ? size : kBoardSize;
}
