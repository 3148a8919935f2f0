// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the game's picture and mask files (the drawing itself is vectorart's).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A zone layer: true where the shapes of one zone cover at least half of a pixel.
void stampZone(const QImage& layer, int zone, QByteArray& mask);

bool saveBmp24(const QImage& image, const QString& path);
