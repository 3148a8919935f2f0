// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefiles.h"

#include <QFile>
#include <QXmlStreamReader>

// The path is joined with '/' onto a directory fixed when the code is compiled by the
// VALDRASK_GAME_DIR macro.
QString gameFile(const QString& relative) {
    return QStringLiteral(VALDRASK_GAME_DIR) + "/" + relative;
}

QString sourceFile(const QString& relative) {
    return QStringLiteral(VALDRASK_PICTURE_SOURCES) + "/" + relative;
}

// Returns a null QImage if the file is missing or cannot be decoded.
QImage loadPicture(const QString& relative) {
    return QImage(gameFile("Bilder/" + relative));
}

// Bits per pixel is the little-endian 16-bit field at bytes 28-29 of a BMP header. The function
// gives -1 for an unopenable file, one shorter than 30 bytes, or one without the "BM" signature.
int bmpBitsPerPixel(const QString& relative) {
    QFile f(gameFile("Bilder/" + relative));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return -1;
    return quint8(head[28]) | quint8(head[29]) << 8;
}

// Any start element with data-zone="3" and data-rect="10,20,30,40" adds QRect(10,20,30,40) to
// boxes[3]. A rect without exactly four parts is skipped, and a missing file gives an empty map.
std::map<int, std::vector<QRect>> declaredZoneBoxes(const QString& svgRelative) {
    std::map<int, std::vector<QRect>> boxes;
    QFile f(sourceFile(svgRelative));
    if (!f.open(QIODevice::ReadOnly))
        return boxes;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = xml.attributes();
        if (attrs.hasAttribute("data-zone") && attrs.hasAttribute("data-rect")) {
            const auto parts = attrs.value("data-rect").toString().split(',');
            if (parts.size() == 4)
                boxes[attrs.value("data-zone").toInt()].push_back(
                    QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()));
        }
    }
    return boxes;
}
