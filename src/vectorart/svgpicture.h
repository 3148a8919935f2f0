// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a picture's SVG document into pixels, the one way the build and the game both do
// it, so a picture drawn at run time at any size looks like its bitmap rendered at build time.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Renders an SVG document stretched over `size` pixels, antialiased, onto a transparent
// image; a null image when Qt Svg cannot read the document.
QImage RenderSvg(const QByteArray& svg, QSize size);

// The attribute on a picture document's svg element that names its key colour.
inline constexpr char kKeyAttribute[] = "data-key";

// What a picture document says about itself: its size in the game's logical pixels (the svg
// element's width and height) and its key colour (empty when it is drawn on white).
struct TSvgPictureInfo {
    QSize Size;
    QString Key;
};
TSvgPictureInfo ReadSvgPictureInfo(const QByteArray& svg);

// A picture document drawn at `size` pixels and flattened for the game: onto white, or for a
// picture with a key colour exactly keyed. Pixels that are mostly transparent become the key
// colour and all others opaque, and an opaque pixel that happens to have the key colour is
// nudged by one step so it does not vanish when the game masks the key. A null image when the
// document cannot be drawn. The build's bitmaps and the game's pictures at other scales are
// both drawn by it.
QImage RenderSvgPicture(const QByteArray& svg, QSize size);
