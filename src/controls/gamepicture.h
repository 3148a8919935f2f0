// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the game's shipped pictures. A picture that is missing or unreadable loads as a
// null image: the screens then show nothing there instead of stopping the game.
#pragma once

#include <QImage>
#include <QString>

// The picture at a full path, resolved the way every shipped file is.
QImage LoadPictureFile(const QString& path);
// A picture of the picture folder: Settings().PicsPath + name.
QImage LoadGamePicture(const QString& name);

// A copy of `image` in which every pixel of `colour` (alpha ignored) is fully transparent.
// It is the same as the mask-and-combine drawing of a bitmap with a transparent colour:
// where the colour was the background shows, elsewhere the bitmap's own pixels.
QImage MakeTransparent(const QImage& image, QRgb colour);
