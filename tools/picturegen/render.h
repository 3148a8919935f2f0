// SPDX-License-Identifier: GPL-3.0-or-later
// Turning SVG documents into the game's picture and mask files.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Renders an SVG document at its own size, antialiased, onto a transparent image;
// a null image when Qt Svg cannot read the document.
QImage renderSvg(const QByteArray& svg, QSize size);

// Flattens a rendered picture for an image list: pixels that are mostly transparent
// become the key colour, all others opaque, and an opaque pixel that happens to have the
// key colour is nudged by one step so it does not vanish when the game masks the key.
QImage flattenOnKey(const QImage& rendered, QColor key);

// Flattens a rendered picture onto white (pictures drawn edge to edge need no key).
QImage flattenOnWhite(const QImage& rendered);

// A zone layer: true where the shapes of one zone cover at least half of a pixel.
void stampZone(const QImage& layer, int zone, QByteArray& mask);

bool saveBmp24(const QImage& image, const QString& path);
