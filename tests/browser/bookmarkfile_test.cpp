// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/bookmarkfile.h"
#include "browser/personalpage.h"
#include "printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bookmark block here holds only the closing table tag, and the heading sits on the line after
// the NAME section marker.
const QStringList kPage = {
    QStringLiteral("<html><body>"),
    QStringLiteral("<!-- SECTION NAME START -->"),
    QStringLiteral(R"(<h1 align="center">Min vikingside</h1>)"),
    QStringLiteral("<!--BEGIN Skorva-->"),
    QStringLiteral("</table>"),
    QStringLiteral("<!--END Skorva-->"),
    QStringLiteral("</body></html>"),
};

} // namespace

TEST(BookmarkFile, APageWithoutEntriesGetsATableWithOneRow) {
    EXPECT_TRUE(ReadBookmarks(kPage).isEmpty());
    // With no entries in the block, writing one adds the opening table tag and then a row of four
    // lines ahead of the existing closing tag.
    const QStringList written = WriteBookmarks(
        kPage,
        {{QStringLiteral("Jakt"), QStringLiteral("hunting.htm"), QStringLiteral("Elg og rein")}});
    // Each row is the tr line, a th holding the title inside a link, a td holding the description,
    // and the closing tr.
    const QStringList expected = {
        QStringLiteral("<html><body>"),
        QStringLiteral("<!-- SECTION NAME START -->"),
        QStringLiteral(R"(<h1 align="center">Min vikingside</h1>)"),
        QStringLiteral("<!--BEGIN Skorva-->"),
        QStringLiteral(R"(<table border="0" cellspadding="4" cellspacing="5">)"),
        QStringLiteral("<tr>"),
        QStringLiteral(R"(    <th align="left" valign="top"><a href="hunting.htm">Jakt</a></th>)"),
        QStringLiteral("        <td>Elg og rein</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("<!--END Skorva-->"),
        QStringLiteral("</body></html>"),
    };
    EXPECT_EQ(written, expected);
}

TEST(BookmarkFile, WhatTheEditorWritesReadsBackTheSame) {
    // HTML-special characters, an empty URL, an empty description, line breaks and runs of spaces
    // must all come back unchanged from a write followed by a read.
    const QList<TBookmark> entries = {
        {QStringLiteral("Tor & Odin <3"), QStringLiteral(R"(gods.htm?a=1&b="x")"),
         QStringLiteral("Første linje\nandre linje med <b> & \"sitat\"")},
        {QStringLiteral("Mitt eget notat"), QString(), QStringLiteral("Ingen lenke her")},
        {QStringLiteral("Tom"), QString(), QString()},
        // Runs of spaces are kept, not shrunk as in a hand-made page's cells.
        {QStringLiteral("To  mellomrom,   tre "), QStringLiteral("a.htm"),
         QStringLiteral("  innrykk\n   og mer  ")},
    };
    const QStringList written = WriteBookmarks(kPage, entries);
    // An entry with an empty URL is written as a bare title with no anchor.
    EXPECT_TRUE(written.contains(
        QStringLiteral(R"(    <th align="left" valign="top">Mitt eget notat</th>)")));
    EXPECT_EQ(ReadBookmarks(written), entries);
}

TEST(BookmarkFile, HandMadeCellsAreReadAlike) {
    // A hand-made page spreads one title over three lines, writes the end marker in lower case and
    // keeps a row after it.
    const QStringList page = {
        QStringLiteral("<p>før</p>"),
        QStringLiteral("<!--BEGIN Skorva-->"),
        QStringLiteral("<table>"),
        QStringLiteral("<tr><th align=\"left\"><a href=\"ships.htm\">Skip"),
        QStringLiteral("  og"),
        QStringLiteral("  båter</a></th><td>To  mellomrom   her</td></tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("<!--end skorva-->"),
        QStringLiteral("<tr><th>Etter slutten</th></tr>"),
    };
    // Line breaks and runs of spaces in hand-made cells read as single spaces. The lower-case end
    // marker still closes the block, so the row after it is not read.
    const QList<TBookmark> expected = {{QStringLiteral("Skip og båter"),
                                        QStringLiteral("ships.htm"),
                                        QStringLiteral("To mellomrom her")}};
    EXPECT_EQ(ReadBookmarks(page), expected);
}

TEST(BookmarkFile, APageWithoutMarkersGetsAFreshBlockNeverABrokenOne) {
    const QStringList page = {QStringLiteral("<html><body>"), QStringLiteral("<p>Hei</p>"),
                              QStringLiteral("</body></html>")};
    bool missing = false;
    const QList<TBookmark> entries = {
        {QStringLiteral("Runer"), QStringLiteral("runes.htm"), QString()}};
    // With no markers, missing is set and a whole block is put inside the page, leaving its first
    // and last lines where they were.
    const QStringList written = WriteBookmarks(page, entries, &missing);
    EXPECT_TRUE(missing);
    EXPECT_EQ(written.first(), QStringLiteral("<html><body>"));
    EXPECT_EQ(written.last(), QStringLiteral("</body></html>"));
    EXPECT_EQ(ReadBookmarks(written), entries);
}

TEST(BookmarkFile, TheSectionTextReplacesTheHeading) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Magnus.htm"));
    ASSERT_TRUE(WritePageLines(file, kPage));
    // The heading line after the NAME section marker gets the new text in place of the old,
    // keeping its tags.
    ASSERT_TRUE(SetSectionText(file, QStringLiteral("NAME"), QStringLiteral("Magnus vikingasida")));
    EXPECT_EQ(ReadPageLines(file)[2],
              QStringLiteral(R"(<h1 align="center">Magnus vikingasida</h1>)"));
}

TEST(BookmarkFile, TheShippedTemplateTakesBookmarks) {
    const QStringList page = ReadPageLines(QStringLiteral(VALDRASK_TEMPLATE));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(ReadBookmarks(page).isEmpty());
    bool missing = true;
    const QList<TBookmark> entries = {{QStringLiteral("Gudene"), QStringLiteral("../Html/gods.htm"),
                                       QStringLiteral("Tor og Odin")}};
    // missing starts true, so only a found block can clear it.
    const QStringList written = WriteBookmarks(page, entries, &missing);
    EXPECT_FALSE(missing);
    EXPECT_EQ(ReadBookmarks(written), entries);
    // Only four lines are added because the shipped template already holds the block's table tags.
    EXPECT_EQ(written.size(), page.size() + 4); // the four lines of one row
}

// One changed byte in the end marker of a page made from the game folder's template. The
// marker no longer ends a block, so the reader must not walk on into the page's table of
// encyclopedia links, and saving must add a fresh block and leave every other byte alone.
TEST(BookmarkFile, ADamagedEndMarkerLosesNothingOfThePage) {
    // Each case overwrites one byte of the end marker at the given offset.
    const struct {
        qsizetype offset; // in "<!--END Skorva-->"
        char byte;
    } damages[] = {
        {4, 'F'}, {7, '_'}, {15, '.'}, {16, '<'}, {8, '\xff'}, {0, ' '},
    };
    const QList<TBookmark> entries = {
        {QStringLiteral("Gudene"), QStringLiteral("../Html/gods.htm"),
         QStringLiteral("Tor og Odin")},
        {QStringLiteral("Mitt notat"), QString(), QStringLiteral("Husk runene")}};
    for (const auto& d : damages) {
        SCOPED_TRACE(testing::Message()
                     << "byte " << d.offset << " -> " << int(static_cast<unsigned char>(d.byte)));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Magnus.htm"));
        ASSERT_TRUE(CreatePersonalPage(QStringLiteral(VALDRASK_GAME_DIR "/Data/template.htm"), file,
                                       QStringLiteral("Magnus")));
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        QByteArray damaged = page.readAll();
        page.close();
        // The marker is looked up in the file's raw bytes, so the offset counts bytes from the
        // marker's start.
        const qsizetype at = damaged.indexOf(kBookmarkEnd.toUtf8());
        ASSERT_GE(at, 0);
        damaged[at + d.offset] = d.byte;
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(damaged);
        page.close();

        // A damaged marker closes no block, so nothing is read.
        EXPECT_TRUE(ReadBookmarks(ReadPageLines(file)).isEmpty());
        // Two saves as the editor makes them: what the page holds, and one entry more.
        for (const TBookmark& entry : entries) {
            // The format read from the file goes back to WritePageLines, so the file keeps its own
            // encoding and line endings.
            TPageFormat format;
            const QStringList lines = ReadPageLines(file, &format);
            bool missing = false;
            ASSERT_TRUE(WritePageLines(
                file, WriteBookmarks(lines, ReadBookmarks(lines) << entry, &missing), format));
            // Only the first save finds no whole block and adds one. The second save finds the
            // block the first one wrote.
            EXPECT_EQ(missing, &entry == &entries.first());
        }
        EXPECT_EQ(ReadBookmarks(ReadPageLines(file)), entries);

        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray saved = page.readAll();
        page.close();
        // The template's own ../Html/ links plus one for the first entry's link; the note has no
        // URL, so it adds none.
        EXPECT_EQ(saved.count("<a href=\"../Html/"), 36 + 1);
        // The saved page is the damaged one with the lines of one block put in somewhere.
        const QList<QByteArray> before = damaged.split('\n');
        const QList<QByteArray> after = saved.split('\n');
        // head counts the equal lines from the start and tail the equal lines from the end. The
        // bound on tail keeps the two runs from overlapping in the damaged page.
        qsizetype head = 0;
        while (head < before.size() && head < after.size() && before[head] == after[head]) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < before.size() - head &&
               before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
            ++tail;
        }
        // head plus tail covering the whole damaged page means every one of its lines was kept,
        // and the saved lines between the two runs are the added ones.
        EXPECT_EQ(head + tail, before.size()) << saved.toStdString();
        ASSERT_LT(head, after.size() - tail);
        // The added lines must open with the begin marker and close with an intact end marker.
        EXPECT_EQ(after[head], kBookmarkBegin.toUtf8());
        EXPECT_EQ(after[after.size() - 1 - tail], kBookmarkEnd.toUtf8());
    }
}

TEST(BookmarkFile, APageIsWrittenBackInItsOwnBytes) {
    // The cases cover LF and CRLF endings, leading bytes before the text, bytes that are not valid
    // UTF-8, no final newline, and an empty file. Each must be written back byte for byte.
    const QByteArray pages[] = {
        "<p>H\xc3\xb8vding</p>\n<p>to</p>\n",
        "<p>H\xc3\xb8vding</p>\r\n<p>to</p>\r\n",
        "\xef\xbb\xbf<p>H\xc3\xb8vding</p>\n",
        "<p>H\xf8vding \x81\x9d</p>\n<p>to</p>",
        "",
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("side.htm"));
    for (const QByteArray& bytes : pages) {
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(bytes);
        page.close();
        TPageFormat format;
        const QStringList lines = ReadPageLines(file, &format);
        // value(0) gives an empty string when the file has no lines, which covers the empty case.
        EXPECT_EQ(lines.value(0).left(10),
                  bytes.isEmpty() ? QString() : QStringLiteral("<p>Høvding"));
        ASSERT_TRUE(WritePageLines(file, lines, format));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_EQ(page.readAll(), bytes);
    }
}

// As the cases show, the page name is cut to eight characters, with spaces, ø, dots and slashes
// turned into underscores. The title adds an s to the name unless it already ends in s or S.
TEST(PersonalPage, NamesAndTitles) {
    const struct {
        QString name, page, title;
    } cases[] = {
        {QStringLiteral("Bjørn Åsmund"), QStringLiteral("Bj_rn_Ås"),
         QStringLiteral("Bjørn Åsmunds vikingasida")},
        {QStringLiteral("Magnus"), QStringLiteral("Magnus"), QStringLiteral("Magnus vikingasida")},
        {QStringLiteral("Olav"), QStringLiteral("Olav"), QStringLiteral("Olavs vikingasida")},
        {QStringLiteral("HANS"), QStringLiteral("HANS"), QStringLiteral("HANS vikingasida")},
        {QStringLiteral("../../etc"), QStringLiteral("______et"),
         QStringLiteral("../../etcs vikingasida")},
        {QStringLiteral("Äsa Öd"), QStringLiteral("Äsa_Öd"), QStringLiteral("Äsa Öds vikingasida")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PersonalPageName(c.name), c.page) << c.name.toStdString();
        EXPECT_EQ(PersonalPageTitle(c.name), c.title) << c.name.toStdString();
    }
}

TEST(PersonalPage, ANewPageIsTheTemplateWithTheChieftainsTitle) {
    QTemporaryDir dir;
    // The Bookm folder does not exist yet, so CreatePersonalPage must make it.
    const QString page = dir.filePath(QStringLiteral("Bookm/Magnus.htm")); // folder made on the way
    ASSERT_TRUE(
        CreatePersonalPage(QStringLiteral(VALDRASK_TEMPLATE), page, QStringLiteral("Magnus")));
    const QStringList lines = ReadPageLines(page);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral(">Magnus vikingasida<")));
    // The same line count as the template shows that the title replaced text in place rather than
    // adding lines.
    EXPECT_EQ(lines.size(), ReadPageLines(QStringLiteral(VALDRASK_TEMPLATE)).size());
}
