// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch folder for the fuzz targets whose readers take a file name: each input is written
// to a file there and read back by the reader under test.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

inline QString ScratchFolder() {
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

inline QString WriteScratch(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = ScratchFolder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    return path;
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
