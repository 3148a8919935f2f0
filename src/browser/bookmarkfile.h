// SPDX-License-Identifier: GPL-3.0-or-later
// The chieftain's personal page: a template page whose table of bookmarks and own notes lies
// between two marker lines. Reading and writing touch only that block.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TBookmark {
    QString Title;
    QString Url; // empty for an own note
    QString Description;

    bool operator==(const TBookmark&) const = default;
};

extern const QString kBookmarkBegin; // "<!--BEGIN Skorva-->"
extern const QString kBookmarkEnd;   // "<!--END Skorva-->"

// How a page's text is stored, so that a page is written back in its own encoding and line
// ends and the lines nobody changed keep their bytes.
struct TPageFormat {
    bool Cp1252 = false;        // the bytes were not valid UTF-8
    bool ByteOrderMark = false; // UTF-8 with a leading byte order mark
    bool CrLf = false;          // lines end in CR LF
    bool FinalBreak = true;     // the last line ends with a line break
};

// The page's lines; an unreadable file gives none. `format` (when given) receives how the
// page is stored.
QStringList ReadPageLines(const QString& fileName, TPageFormat* format = nullptr);
// The same from the bytes of a page already read.
QStringList PageLines(const QByteArray& bytes, TPageFormat* format = nullptr);
// Writes the lines through a temporary file, as `format` says (characters a cp1252 page
// cannot hold become '?'); false when that failed.
bool WritePageLines(const QString& fileName, const QStringList& lines,
                    const TPageFormat& format = {});

// The entries of the block, in page order. The block is a begin marker line and the end
// marker line that follows it; a marker without its partner makes no block, and a page
// without a block has no entries. A title cell or description cell may be spread over
// several lines; runs of spaces inside a cell read as one.
QList<TBookmark> ReadBookmarks(const QStringList& lines);

// The page with its block replaced by one holding `entries`. A page without a block keeps
// every line and gets a fresh block, just after a begin marker left without its end marker,
// or else before its "</body>" (or at its end); `markersMissing` says so.
QStringList WriteBookmarks(const QStringList& lines, const QList<TBookmark>& entries,
                           bool* markersMissing = nullptr);

// Puts `text` into the line after "<!-- SECTION name START -->", between that line's first
// tag and its closing tag (the page's title heading, for one). False when the file could
// not be written.
bool SetSectionText(const QString& fileName, const QString& name, const QString& text);

// What the page's HTML needs escaped, and back.
QString EscapeHtml(const QString& text);
QString UnescapeHtml(const QString& text);
