// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder holds every picture the game loads, in the format and size it expects.
#include "../support/gamefiles.h"
#include "picturefiles.h"

#include "platform/paths.h"
#include "vectorart/svgpicture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString gameFilesList() {
    return QStringLiteral(VALDRASK_ASSETS_DIR) + "/game-files.txt";
}

QStringList named(const char* kind) {
    QStringList names;
    for (const TGameFile& f : ReadGameFiles(gameFilesList(), kind))
        names << f.Name;
    return names;
}

TEST(Pictures, EveryNamedPictureIsA24BitBmp) {
    ASSERT_FALSE(named("picture").isEmpty());
    for (const QString& name : named("picture")) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(bmpBitsPerPixel(name), 24);
        EXPECT_FALSE(loadPicture(name).isNull());
    }
    for (const QString& mask : named("mask"))
        EXPECT_TRUE(QFileInfo::exists(ResolvePath(gameFile("Bilder/" + mask))))
            << mask.toStdString();
}

// At scales other than 1 the game draws a picture from the document it was rendered from,
// kept beside it in Bilder/Vektor/: every picture has one, of the picture's own size.
TEST(Pictures, EveryNamedPictureHasItsDocumentOfItsSize) {
    for (const QString& name : named("picture")) {
        SCOPED_TRACE(name.toStdString());
        const QString bmp = ResolvePath(gameFile("Bilder/" + name));
        const QString relative = bmp.mid(gameFile("Bilder/").size());
        QFile document(gameFile("Bilder/Vektor/" + relative.chopped(4) + ".svg"));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << document.fileName().toStdString();
        const TSvgPictureInfo info = ReadSvgPictureInfo(document.readAll());
        EXPECT_EQ(info.Size, QImage(bmp).size());
    }
}

TEST(Pictures, ScreensHaveTheSizesTheirLayoutsNeed) {
    struct Case {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
    };
    const Case cases[] = {
        {"Trade.bmp", 640, 480, 640, 480},
        {"market.bmp", 640, 480, 640, 480},
        {"Intropic.bmp", 640, 480, 640, 480},
        {"Journey.bmp", 640, 480, 640, 480},
        {"Accepted.bmp", 640, 480, 640, 480},
        {"Notaccep.bmp", 640, 480, 640, 480},
        // each page of the main window shows a picture as large as the page: its page control
        // less the 4-pixel frame of a page without tabs; the work areas, pens and council
        // figures lie inside it
        {"viautumn.bmp", 559, 478, 559, 478},
        {"indoor.bmp", 559, 478, 559, 478},
        {"WorkDiv.bmp", 559, 478, 559, 478},
        {"SlaughtD.bmp", 559, 478, 559, 478},
        {"Consult.bmp", 559, 478, 559, 478},
        {"WConsult.bmp", 559, 478, 559, 478},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = loadPicture(c.name);
        EXPECT_GE(img.width(), c.minWidth);
        EXPECT_GE(img.height(), c.minHeight);
        EXPECT_LE(img.width(), c.maxWidth);
        EXPECT_LE(img.height(), c.maxHeight);
    }
    // The four seasons share one mask, so they must share one size.
    const QSize village = loadPicture("viautumn.bmp").size();
    for (const char* season : {"viwinter.bmp", "vispring.bmp", "visummer.bmp"})
        EXPECT_EQ(loadPicture(season).size(), village) << season;
    EXPECT_EQ(loadPicture("WConsult.bmp").size(), loadPicture("Consult.bmp").size());
}

TEST(Pictures, CounterpartFiguresFitTheTradingTableAtTheirPlaces) {
    const QPoint places[12] = {{244, 3},  {233, 7},  {236, 0},  {234, 6},  {240, 20}, {252, 11},
                               {234, 23}, {248, 34}, {242, 83}, {235, 29}, {238, 17}, {216, 66}};
    const QImage trade = loadPicture("Trade.bmp");
    const QRect table(0, 0, 640, 480);
    for (int i = 0; i < 12; ++i) {
        const QImage figure = loadPicture(QString("trade%1.bmp").arg(i));
        ASSERT_TRUE(table.contains(QRect(places[i], figure.size()))) << i;
        // The figure is pasted without a mask: its corners must repeat the wall behind it,
        // or the player sees the edge of a box.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(0, figure.height() - 1), QPoint(figure.width() - 1, 0),
              QPoint(figure.width() - 1, figure.height() - 1)})
            EXPECT_EQ(figure.pixel(corner), trade.pixel(places[i] + corner))
                << "trade" << i << " at " << corner.x() << "," << corner.y();
    }
}

TEST(Pictures, SpeechBubblesAreBlankWhereTheWordsGo) {
    for (const char* name : {"bubbla1", "bubbla2", "bubbla3"}) {
        const QImage bubble = loadPicture(QString("ListImgs/") + name + ".bmp");
        const QRgb paper = bubble.pixel(30, 27);
        int marks = 0;
        for (int y = 27; y < 124; ++y)
            for (int x = 30; x < 179; ++x)
                marks += bubble.pixel(x, y) != paper;
        EXPECT_EQ(marks, 0) << name;
        EXPECT_NE(paper | 0xff000000u, qRgb(255, 0, 255)) << name;
    }
}

TEST(Pictures, ImageListsShareASizeAndShowTheirKeyAtTheCorners) {
    struct List {
        QStringList names;
        QRgb key;
    };
    const List lists[] = {
        {{"komini", "grismini", "farmini", "honamini", "splatt2", "splatt3", "slaktku", "slaktgris",
          "slaktsau"},
         qRgb(255, 0, 255)},
        {{"male3", "female3", "child3"}, qRgb(255, 255, 255)},
        {{"status1", "status2", "status3", "status4"}, qRgb(0, 0, 255)},
        {{"bubbla1", "bubbla2", "bubbla3"}, qRgb(255, 0, 255)},
        {{"i_silver", "i_barnst", "i_furs", "i_iron", "i_jewel", "i_weap"}, qRgb(255, 0, 255)},
        {{"smallcow", "smallpig", "smallsheep", "smallhen", "smallperson"}, qRgb(255, 0, 255)},
    };
    for (const List& list : lists) {
        const QSize size = loadPicture("ListImgs/" + list.names.front() + ".bmp").size();
        for (const QString& name : list.names) {
            SCOPED_TRACE(name.toStdString());
            const QImage img = loadPicture("ListImgs/" + name + ".bmp");
            EXPECT_EQ(img.size(), size);
            EXPECT_EQ(img.pixel(0, 0) | 0xff000000u, list.key);
            EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1) | 0xff000000u, list.key);
            int drawn = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    drawn += (img.pixel(x, y) | 0xff000000u) != list.key;
            EXPECT_GT(drawn, img.width() * img.height() / 5);
        }
    }
    // The speech must fit the bubble's text area.
    const QImage bubble = loadPicture("ListImgs/bubbla1.bmp");
    EXPECT_GE(bubble.width(), 179);
    EXPECT_GE(bubble.height(), 124);
}

// The data files and the encyclopedia name pictures of their own; the lists of them are kept
// beside the sources ("picture NAME — what it shows"). Names are looked up as the game does.
TEST(Pictures, EveryPictureTheDataFilesNameIsThere) {
    const struct {
        const char* list;
        const char* folder;
    } lists[] = {{"needs-data.txt", "Bilder/"}, {"needs-html.txt", "Html/"}};
    for (const auto& l : lists) {
        QFile f(QStringLiteral(VALDRASK_ASSETS_DIR) + "/" + l.list);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << l.list;
        int named = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            if (!line.startsWith("picture "))
                continue;
            const QString name = line.split(QRegularExpression("\\s+")).value(1);
            ++named;
            EXPECT_TRUE(QFileInfo::exists(ResolvePath(gameFile(l.folder + name))))
                << l.list << ": " << name.toStdString();
        }
        EXPECT_GT(named, 0) << l.list;
    }
}

// Every picture, mask and sound name the code writes out in full is in the list the tests
// take their files from, so a new name in the code cannot go unchecked.
TEST(GameFiles, EveryNameTheCodeWritesIsListed) {
    QStringList listed;
    for (const TGameFile& f : ReadGameFiles(gameFilesList()))
        listed << f.Name.toLower().replace('\\', '/');
    const QRegularExpression literal(
        R"re("([^"/%<> ]+(?:(?:/|\\\\)[^"/%<> ]+)?\.(?:bmp|map|wav))")re",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression suffix(R"re(^\d\.bmp$)re");
    int seen = 0;
    QDirIterator it(QStringLiteral(VALDRASK_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile source(it.next());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        for (const auto& m : literal.globalMatch(text)) {
            QString name = m.captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("/"));
            if (suffix.match(name).hasMatch())
                continue; // a button's look, added to a name held elsewhere
            ++seen;
            EXPECT_TRUE(listed.contains(name.toLower()))
                << name.toStdString() << " (" << it.fileName().toStdString()
                << ") is not in assets/game-files.txt";
        }
    }
    EXPECT_GT(seen, 0) << "no names found: the pattern no longer fits the code";
}

} // namespace
