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

// Flattens a rendered picture for an image list: pixels that are mostly transparent
// become the key colour, all others opaque, and an opaque pixel that happens to have the
// key colour is nudged by one step so it does not vanish when the game masks the key.
QImage FlattenOnKey(const QImage& rendered, QColor key);

// Flattens a rendered picture onto white (pictures drawn edge to edge need no key).
QImage FlattenOnWhite(const QImage& rendered);

// The attribute on a picture document's svg element that names its key colour.
inline constexpr char kKeyAttribute[] = "data-key";

// What a picture document says about itself: its size in the game's logical pixels (the svg
// element's width and height) and its key colour (empty when it is drawn on white).
struct TSvgPictureInfo {
    QSize Size;
    QString Key;
};
TSvgPictureInfo ReadSvgPictureInfo(const QByteArray& svg);

// A picture document drawn at `size` pixels and flattened as its bitmap is: onto its key
// colour, exactly keyed, or onto white. A null image when the document cannot be drawn.
QImage RenderSvgPicture(const QByteArray& svg, QSize size);
