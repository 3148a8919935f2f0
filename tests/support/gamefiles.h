// SPDX-License-Identifier: GPL-3.0-or-later
// The list of pictures, masks and sounds the game's code opens by a fixed name
// (assets/game-files.txt), for the tests that check the built game folder.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

struct TGameFile {
    QString Kind; // picture, mask or sound
    QString Name; // as the game writes it
    QString Use;  // a sound's kind of use; empty for pictures and masks
};

inline std::vector<TGameFile> ReadGameFiles(const QString& path, const QString& kind = {}) {
    std::vector<TGameFile> files;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return files;
    }
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (kind.isEmpty() || fields.value(0) == kind) {
            files.push_back({fields.value(0), fields.value(1), fields.value(2)});
        }
    }
    return files;
}
