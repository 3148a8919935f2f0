// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the game's shipped pictures. A picture that is missing or unreadable loads as a
// null image: the screens then show nothing there instead of stopping the game.
//
// The windows keep their logical coordinates at every scale. When the game is drawn at a
// scale other than 1, a shipped picture is drawn anew from its SVG document (in the picture
// folder's Vektor/ subfolder) at the size it is shown in device pixels, and carries that
// scale as its device pixel ratio, so painting it at a logical point gives it its logical
// size, sharp. The BMP files stay as they are for anything that reads them, and a picture
// without a document (one a school put in itself) is the BMP, scaled up by Qt.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>

class QObject;

// The picture at a full path, resolved the way every shipped file is.
QImage LoadPictureFile(const QString& path);
// A picture of the picture folder: Settings().PicsPath + name.
QImage LoadGamePicture(const QString& name);
// The same for the picture of the game's first frame. Drawing a page from its document takes
// longer than all the rest of that frame, so once drawn for a scale it is kept in the user's
// cache folder and read back at the next start (drawn anew when its document changes).
QImage LoadKeptGamePicture(const QString& name);
// At a scale other than 1, the picture `file` of `folder` drawn from its document
// (folder/Vektor/…/NAME.svg) at the size it is shown; a null image at scale 1 or when there is
// no document. The encyclopedia's pictures are drawn so.
QImage DrawPictureDocument(const QString& file, const QString& folder);

// A copy of `image` in which every pixel of `colour` (alpha ignored) is fully transparent.
// It is the same as the mask-and-combine drawing of a bitmap with a transparent colour:
// where the colour was the background shows, elsewhere the bitmap's own pixels.
QImage MakeTransparent(const QImage& image, QRgb colour);

// The logical size of a picture of the picture folder, read without drawing it; invalid when
// the picture is missing.
QSize GamePictureSize(const QString& name);

// Device pixels per logical pixel of the game's windows now (1 on a plain screen).
qreal PictureScale();
// The size a picture covers in logical pixels (its pixel size at scale 1).
QSize LogicalSize(const QImage& picture);
QSize LogicalSize(const QPixmap& picture);
// An empty off-screen picture of `logical` size to paint in at the present scale: as many
// device pixels as it covers on screen, so what is painted in it stays sharp.
QImage NewCanvas(QSize logical, QImage::Format format = QImage::Format_RGB32);
QPixmap NewPixmapCanvas(QSize logical);

// Calls `redraw` whenever the game's scale changes, for as long as `context` lives: pictures
// loaded at the old scale are then loaded again and off-screen canvases made anew.
void RedrawOnScaleChange(QObject* context, std::function<void()> redraw);

// Drops the pictures drawn from documents that are kept for a quick second showing.
void ClearPictureCache();
