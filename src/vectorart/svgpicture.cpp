// SPDX-License-Identifier: GPL-3.0-or-later
#include "vectorart/svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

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
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage FlattenOnKey(const QImage& rendered, QColor key) {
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

QImage FlattenOnWhite(const QImage& rendered) {
    QImage out(rendered.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, rendered);
    return out;
}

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
    const QImage rendered = RenderSvg(svg, size);
    if (rendered.isNull())
        return rendered;
    const QString key = ReadSvgPictureInfo(svg).Key;
    return key.isEmpty() ? FlattenOnWhite(rendered) : FlattenOnKey(rendered, QColor(key));
}
