// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/bookmarkfile.h"

#include "platform/codepage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

const QString kBookmarkBegin = QStringLiteral("<!--BEGIN Skorva-->");
const QString kBookmarkEnd = QStringLiteral("<!--END Skorva-->");

namespace {

const QString kTable = QStringLiteral(R"(<table border="0" cellspadding="4" cellspacing="5">)");
const QString kTitleCell = QStringLiteral(R"(    <th align="left" valign="top">)");
const QString kLinkStart = QStringLiteral(R"(<a href=")");
const QString kBreak = QStringLiteral("<br>");
const QString kSpace = QStringLiteral("&nbsp;");

bool IsLine(const QString& line, const QString& marker) {
    return line.trimmed().compare(marker, Qt::CaseInsensitive) == 0;
}

qsizetype FindLine(const QStringList& lines, const QString& marker) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsLine(lines[i], marker)) {
            return i;
        }
    }
    return -1;
}

// The bookmark block: the first begin marker line whose next marker line is an end marker.
// A marker left without its partner (one damaged byte is enough) starts or ends no block,
// so the page's other tables are never read as bookmarks nor overwritten by them.
struct TBlock {
    qsizetype Begin = -1;
    qsizetype End = -1;
};

TBlock FindBlock(const QStringList& lines) {
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsLine(lines[i], kBookmarkBegin)) {
            begin = i;
        } else if (IsLine(lines[i], kBookmarkEnd) && begin >= 0) {
            return {begin, i};
        }
    }
    return {};
}

// One cell from line `at` on: the lines are joined until the closing tag is in; runs of
// spaces shrink to one; everything up to the end of the opening tag goes. For a title cell
// the link is taken out too.
QString ReadCell(const QStringList& lines, qsizetype at, const QString& tag, QString* url) {
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    QString text;
    for (qsizetype i = at; i < lines.size() && !text.contains(close, Qt::CaseInsensitive); ++i) {
        text += lines[i];
    }
    while (text.contains(QLatin1String("  "))) {
        text.replace(QLatin1String("  "), QLatin1String(" "));
    }
    // The cell starts at its own tag, so cells that share a line with others read alike.
    text.remove(0, text.indexOf(QLatin1Char('<') + tag, 0, Qt::CaseInsensitive));
    text.remove(0, text.indexOf(QLatin1Char('>')) + 1);
    if (url != nullptr) {
        url->clear();
        const qsizetype link = text.indexOf(kLinkStart, 0, Qt::CaseInsensitive);
        if (link >= 0) {
            const qsizetype start = link + kLinkStart.size();
            const qsizetype end = text.indexOf(QLatin1String("\">"), start);
            *url = UnescapeHtml(text.mid(start, end < 0 ? -1 : end - start));
            text.remove(0, text.indexOf(QLatin1Char('>'), start) + 1);
            text.remove(QStringLiteral("</a>"), Qt::CaseInsensitive);
        }
    }
    const qsizetype end = text.indexOf(close, 0, Qt::CaseInsensitive);
    return UnescapeHtml(
        text.left(end < 0 ? text.size() : end).replace(kBreak, QStringLiteral("\n")));
}

// A cell's text as the page holds it. Reading shrinks runs of spaces to one (hand-made pages
// indent the lines of a cell), so every space after the first of a run is written &nbsp;:
// the page shows what was typed, and it reads back the same.
QString CellText(const QString& text) {
    const QString escaped = EscapeHtml(text);
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const bool runGoesOn =
            escaped[i] == QLatin1Char(' ') && i > 0 && escaped[i - 1] == QLatin1Char(' ');
        out += runGoesOn ? kSpace : QString(escaped[i]);
    }
    return out;
}

QStringList Block(const QString& begin, const QList<TBookmark>& entries, const QString& end) {
    QStringList block{begin, kTable};
    for (const TBookmark& e : entries) {
        block << QStringLiteral("<tr>");
        if (e.Url.isEmpty()) {
            block << kTitleCell + CellText(e.Title) + QStringLiteral("</th>");
        } else {
            block << kTitleCell + kLinkStart + EscapeHtml(e.Url) + QStringLiteral("\">") +
                         CellText(e.Title) + QStringLiteral("</a></th>");
        }
        // Line breaks of a description become <br> so the page shows them and they read back.
        QString description = CellText(e.Description);
        description.replace(QLatin1Char('\n'), kBreak);
        block << QStringLiteral("        <td>") + description + QStringLiteral("</td>");
        block << QStringLiteral("</tr>");
    }
    block << QStringLiteral("</table>") << end;
    return block;
}

} // namespace

QString EscapeHtml(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QString());
    return out.toHtmlEscaped();
}

QString UnescapeHtml(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QStringList ReadPageLines(const QString& fileName, TPageFormat* format) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (format != nullptr) {
            *format = {};
        }
        return {};
    }
    return PageLines(file.readAll(), format);
}

QStringList PageLines(const QByteArray& bytes, TPageFormat* format) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    const bool cp1252 = utf8.hasError();
    if (cp1252) {
        text = FromCp1252(bytes);
    }
    const bool mark = !cp1252 && bytes.startsWith("\xEF\xBB\xBF");
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    if (format != nullptr) {
        const qsizetype lf = bytes.indexOf('\n');
        *format = {cp1252, mark, lf > 0 && bytes[lf - 1] == '\r', bytes.endsWith('\n')};
    }
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // the final line break ends the last line, it starts none
    }
    return lines;
}

bool WritePageLines(const QString& fileName, const QStringList& lines, const TPageFormat& format) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString lineEnd = format.CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString text =
        lines.join(lineEnd) + (format.FinalBreak && !lines.isEmpty() ? lineEnd : QString());
    if (format.Cp1252) {
        file.write(ToCp1252(text));
    } else {
        file.write((format.ByteOrderMark ? QStringLiteral("\uFEFF") + text : text).toUtf8());
    }
    return file.commit();
}

QList<TBookmark> ReadBookmarks(const QStringList& lines) {
    const TBlock block = FindBlock(lines);
    if (block.Begin < 0) {
        return {};
    }
    QList<TBookmark> entries;
    qsizetype descriptions = 0;
    for (qsizetype i = block.Begin; i < block.End; ++i) {
        const QString& line = lines[i];
        if (line.contains(QLatin1String("<th"), Qt::CaseInsensitive)) {
            TBookmark entry;
            entry.Title = ReadCell(lines, i, QStringLiteral("th"), &entry.Url);
            entries.append(entry);
        }
        if (line.contains(QLatin1String("<td"), Qt::CaseInsensitive)) {
            const QString description = ReadCell(lines, i, QStringLiteral("td"), nullptr);
            if (descriptions < entries.size()) {
                entries[descriptions].Description = description;
            } else {
                entries.append({QString(), QString(), description});
            }
            ++descriptions;
        }
    }
    return entries;
}

QStringList WriteBookmarks(const QStringList& lines, const QList<TBookmark>& entries,
                           bool* markersMissing) {
    const TBlock block = FindBlock(lines);
    const bool missing = block.Begin < 0;
    if (markersMissing != nullptr) {
        *markersMissing = missing;
    }
    if (!missing) {
        return lines.mid(0, block.Begin) + Block(lines[block.Begin], entries, lines[block.End]) +
               lines.mid(block.End + 1);
    }
    // Never a broken page, and nothing of it lost: a fresh block goes in and every line stays.
    // It goes just after a begin marker that lost its end marker, where the page meant its
    // bookmarks to be, otherwise where the page's body ends.
    qsizetype at = FindLine(lines, kBookmarkBegin) + 1;
    if (at == 0) {
        at = lines.size();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QLatin1String("</body>"), Qt::CaseInsensitive)) {
                at = i;
                break;
            }
        }
    }
    return lines.mid(0, at) + Block(kBookmarkBegin, entries, kBookmarkEnd) + lines.mid(at);
}

bool SetSectionText(const QString& fileName, const QString& name, const QString& text) {
    TPageFormat format;
    QStringList lines = ReadPageLines(fileName, &format);
    const qsizetype marker =
        FindLine(lines, QStringLiteral("<!-- SECTION ") + name + QStringLiteral(" START -->"));
    if (marker > 0 && marker + 1 < lines.size()) {
        const QString& line = lines[marker + 1];
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (close >= 0 && slash > 0) {
            lines[marker + 1] = line.left(close + 1) + EscapeHtml(text) + line.mid(slash - 1);
        }
    }
    return WritePageLines(fileName, lines, format);
}
