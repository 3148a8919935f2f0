// SPDX-License-Identifier: GPL-3.0-or-later
// Each zone mask lines up with its picture: right size, every zone the game reacts to is
// there, and it lies on the object the picture draws for it.
#include "picturefiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* mask;
    const char* picture;
    const char* source;
    std::vector<int> zones;
};

const MaskCase kMasks[] = {
    {"village.map", "viautumn.bmp", "village.svg", {80, 35, 3,  185, 210, 180, 30, 83,
                                                    8,  15, 17, 101, 193, 196, 5,  241,
                                                    70, 69, 14, 59,  87,  137, 250}},
    {"indoor.map", "indoor.bmp", "indoor.svg", {30, 185, 253, 210, 180, 5, 35, 70}},
    {"norden.map", "norden.bmp", "norden.svg", {97, 50, 128}},
};

QByteArray readMask(const char* name) {
    QFile f(gameFile(QString("Bilder/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ZoneMasks, HaveExactlyOneBytePerPixelOfTheirPicture) {
    for (const MaskCase& c : kMasks) {
        const QImage picture = loadPicture(c.picture);
        ASSERT_FALSE(picture.isNull()) << c.picture;
        EXPECT_EQ(readMask(c.mask).size(), qsizetype(picture.width()) * picture.height()) << c.mask;
    }
}

TEST(ZoneMasks, EveryZoneLiesOnTheObjectDrawnForIt) {
    for (const MaskCase& c : kMasks) {
        const QByteArray mask = readMask(c.mask);
        const int width = loadPicture(c.picture).width();
        ASSERT_GT(width, 0);
        const auto boxes = declaredZoneBoxes(c.source);
        for (int zone : c.zones) {
            SCOPED_TRACE(std::string(c.mask) + " zone " + std::to_string(zone));
            ASSERT_TRUE(boxes.count(zone)) << "the source declares no box for the zone";
            long long count = 0, inside = 0, sx = 0, sy = 0;
            for (qsizetype i = 0; i < mask.size(); ++i) {
                if (quint8(mask[i]) != zone)
                    continue;
                const QPoint p(int(i % width), int(i / width));
                ++count;
                sx += p.x();
                sy += p.y();
                for (const QRect& r : boxes.at(zone))
                    if (r.contains(p)) {
                        ++inside;
                        break;
                    }
            }
            // Big enough to point at with a mouse, and on the drawn object.
            ASSERT_GE(count, 150);
            EXPECT_GE(inside * 100, count * 95);
            const QPoint centroid(int(sx / count), int(sy / count));
            bool centred = false;
            for (const QRect& r : boxes.at(zone))
                centred = centred || r.contains(centroid);
            EXPECT_TRUE(centred);
        }
    }
}

TEST(ZoneMasks, SeasonsAndIndoorUseNoUnknownZones) {
    // A stray byte value would be a click that does nothing or the wrong thing.
    for (const MaskCase& c : kMasks) {
        const QByteArray mask = readMask(c.mask);
        for (char b : mask) {
            const int z = quint8(b);
            if (z != 0 && std::find(c.zones.begin(), c.zones.end(), z) == c.zones.end()) {
                ADD_FAILURE() << c.mask << " holds unknown zone " << z;
                break;
            }
        }
    }
}

} // namespace
