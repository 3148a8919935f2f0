// SPDX-License-Identifier: GPL-3.0-or-later
#include "render.h"

void stampZone(const QImage& layer, int zone, QByteArray& mask) {
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(in[x]) >= 128)
                mask[qsizetype(y) * w + x] = char(zone);
    }
}

bool saveBmp24(const QImage& image, const QString& path) {
    // An RGB888 image is written as a 24-bit BMP without palette or alpha.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}
