// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorart/svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

// Returns a null image before any pixels are allocated when the document does not parse or the
// size has no area, such as 0 × 100.
QImage RenderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle is the whole image, so the document is stretched to `size` whatever its
    // own width and height say.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Looks only at the first start element, the document's root. Width or height values that are not
// plain integers read as 0, and a document without any element gives an empty size and key.
TSvgPictureInfo ReadSvgPictureInfo(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            return {QSize(attributes.value(QLatin1String("width")).toInt(),
                          attributes.value(QLatin1String("height")).toInt()),
                    attributes.value(QLatin1String(kKeyAttribute)).toString()};
        }
    }
    return {};
}

QImage RenderSvgPicture(const QByteArray& svg, QSize size) {
    // Drawn straight onto white, or onto transparency and keyed in place: one image of the
    // full size, which matters for a picture of 3840 × 2160 pixels.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size.isEmpty())
        return QImage();
    const QString key = ReadSvgPictureInfo(svg).Key;
    // Without a key the image never has an alpha channel; with one, alpha lasts only until the
    // keying pass below.
    QImage image(size, key.isEmpty() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(key.isEmpty() ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (key.isEmpty())
        return image;
    // Forced opaque so it can be compared with the pixels the loop makes opaque.
    const QRgb keyRgb = QColor(key).rgb() | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha below 128 of 255 counts as background.
            if (qAlpha(line[x]) < 128) {
                line[x] = keyRgb;
                continue;
            }
            const QRgb c = qUnpremultiply(line[x]) | 0xff000000u;
            // Flipping the lowest bit of each channel moves a pixel off the key: with key
            // 255,0,255 such a pixel becomes 254,1,254.
            line[x] = c == keyRgb ? qRgb(qRed(c) ^ 1, qGreen(c) ^ 1, qBlue(c) ^ 1) : c;
        }
    }
    // Every pixel now has alpha 255, so the same data is relabelled as opaque rather than
    // converted.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}
