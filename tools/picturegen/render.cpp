// SPDX-License-Identifier: GPL-3.0-or-later
#include "render.h"

#include <QPainter>
#include <QSvgRenderer>

QImage renderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage flattenOnKey(const QImage& rendered, QColor key) {
    const QImage src = rendered.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    const QRgb keyRgb = key.rgb() | 0xff000000u;
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if (qAlpha(in[x]) < 128) {
                line[x] = keyRgb;
                continue;
            }
            QRgb c = qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
            if (c == keyRgb)
                c = qRgb(qRed(c) ^ 1, qGreen(c) ^ 1, qBlue(c) ^ 1);
            line[x] = c;
        }
    }
    return out;
}

QImage flattenOnWhite(const QImage& rendered) {
    QImage out(rendered.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, rendered);
    return out;
}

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
