// SPDX-License-Identifier: GPL-3.0-or-later
// Access to the rendered game folder and the picture sources for the picture tests.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <map>
#include <vector>

QString gameFile(const QString& relative);
QString sourceFile(const QString& relative);
QImage loadPicture(const QString& relative); // relative to Bilder/
int bmpBitsPerPixel(const QString& relative);

// The boxes that an SVG source declares for its zones (data-zone with data-rect).
std::map<int, std::vector<QRect>> declaredZoneBoxes(const QString& svgRelative);
