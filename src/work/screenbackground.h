// SPDX-License-Identifier: GPL-3.0-or-later
// The background picture of a divider screen. A missing picture gives a plain board of the
// page's size, so the screen still works (tokens can be dragged) without its artwork. The
// picture has the game's present resolution (see controls/gamepicture.h).
#pragma once

#include <QPixmap>
#include <QString>

QPixmap LoadScreenBackground(const QString& name);

// The background a screen is made with: the picture at scale 1; at other scales none yet, since
// the picture is drawn when the screen is first shown.
QPixmap FirstScreenBackground(const QString& name);
// The logical size of the background, read without drawing it (a missing picture's board).
QSize ScreenBackgroundSize(const QString& name);
