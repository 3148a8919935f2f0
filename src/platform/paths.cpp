// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Only '/' counts as a trailing separator. "data" becomes "data/", and an empty path becomes "/".
QString IncludeTrailingBackslash(const QString& path) {
    if (path.endsWith(QLatin1Char('/'))) {
        return path;
    }
    return path + QLatin1Char('/');
}

// A path that exists as written returns at once. Otherwise each component is matched
// case-insensitively against its directory listing, so "Data\Boo.wav" with "data/boo.wav" on disk
// gives "data/boo.wav". Empty components are skipped, which collapses doubled separators. When
// several entries differ only by case, the first one listed is taken.
QString ResolvePath(const QString& path) {
    QString written = path;
    written.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (written.isEmpty() || QFileInfo::exists(written)) {
        return written;
    }

    const QStringList parts = written.split(QLatin1Char('/'));
    QString resolved = written.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) {
            continue;
        }
        const bool last = i == parts.size() - 1;
        const QString candidate = resolved + part;
        QString found;
        if (QFileInfo::exists(candidate)) {
            found = part;
        } else {
            // For a relative path the first component is looked up in the current directory.
            const QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        if (found.isEmpty()) {
            // Not there in any case: keep the rest as written.
            return resolved + parts.mid(i).join(QLatin1Char('/'));
        }
        resolved += found;
        // A path ending in '/' has an empty last component, so the component before it is not last
        // and keeps its separator: the trailing '/' survives.
        if (!last) {
            resolved += QLatin1Char('/');
        }
    }
    return resolved;
}
