// SPDX-License-Identifier: GPL-3.0-or-later
// The first point of a zone in a picture's zone mask, for tests that click on a zone.
#pragma once

#include "controls/zoneimage.h"

#include <QPoint>
#include <gtest/gtest.h>

inline QPoint FirstPointOfZone(const TZoneImage& image, int zone) {
    for (int y = 0; y < image.Picture().height(); ++y) {
        for (int x = 0; x < image.Picture().width(); ++x) {
            if (image.ZoneAt(x, y) == zone) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no zone " << zone << " in the picture";
    return {};
}
