// The chieftain's personal page: a template page whose table of bookmarks and own notes lies
// between two marker lines. Reading and writing touch only that block.
#pragma once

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

// The page's lines; an unreadable file gives none.
QStringList ReadPageLines(const QString& fileName);
// Writes the lines as UTF-8 through a temporary file; false when that failed.
bool WritePageLines(const QString& fileName, const QStringList& lines);

// The entries of the block, in page order. A title cell or description cell may be spread
// over several lines; runs of spaces inside a cell read as one.
QList<TBookmark> ReadBookmarks(const QStringList& lines);

// The page with its block replaced by one holding `entries`. A page without both markers
// gets a fresh block before its "</body>" (or at its end), and `markersMissing` says so.
QStringList WriteBookmarks(const QStringList& lines, const QList<TBookmark>& entries,
                           bool* markersMissing = nullptr);

// Puts `text` into the line after "<!-- SECTION name START -->", between that line's first
// tag and its closing tag (the page's title heading, for one). False when the file could
// not be written.
bool SetSectionText(const QString& fileName, const QString& name, const QString& text);

// What the page's HTML needs escaped, and back.
QString EscapeHtml(const QString& text);
QString UnescapeHtml(const QString& text);
