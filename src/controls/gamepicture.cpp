// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamepicture.h"

#include "platform/paths.h"
#include "settings/settings.h"

QImage LoadPictureFile(const QString& path) {
    QImage image(ResolvePath(path));
    return image;
}

QImage LoadGamePicture(const QString& name) {
    return LoadPictureFile(Settings().PicsPath + name);
}

QImage MakeTransparent(const QImage& image, QRgb colour) {
    if (image.isNull()) {
        return image;
    }
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colour & 0x00FFFFFFu;
    const int width = result.width();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] & 0x00FFFFFFu) == key) {
                line[x] = 0;
            }
        }
    }
    return result;
}
