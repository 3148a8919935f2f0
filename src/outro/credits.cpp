// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits.h"

#include <QStringList>

QList<TCreditPage> ParseCredits(const QString& text) {
    QList<TCreditPage> pages;
    QStringList lines;
    // Drops trailing blank lines, then uses the first line, trimmed, as the heading and joins the
    // rest with line breaks as the text. A page of only blank lines yields no page.
    const auto flush = [&] {
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
            lines.removeLast();
        }
        if (!lines.isEmpty()) {
            pages.append({lines.first().trimmed(), lines.mid(1).join(QLatin1Char('\n'))});
        }
        lines.clear();
    };
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Carriage returns are removed so that files with CRLF line ends split the same way.
        const QString line = QString(raw).remove(QLatin1Char('\r'));
        if (line.trimmed() == QLatin1String("%%")) {
            flush();
        } else if (!lines.isEmpty() || !line.trimmed().isEmpty()) {
            lines.append(line);
        }
    }
    // The last page needs no closing "%%".
    flush();
    return pages;
}
