// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/addbookmdlg.h"
#include "browser/browser.h"
#include "browser/browserwin.h"
#include "controls/gamescale.h"
#include "controls/picturebutton.h"
#include "printers.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An ASSERT in this void helper ends only the helper, so a failed open leaves the page unwritten
// and the test goes on.
void WritePage(const QString& path, const QString& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<html><body>%1</body></html>\n").arg(body).toUtf8());
}

class BrowserWin : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets the encyclopedia pages and a personal page whose block is empty, all in a
        // fresh temporary folder; the personal page's path goes into the global settings.
        QDir(dir.path()).mkpath(QStringLiteral("Html"));
        QDir(dir.path()).mkpath(QStringLiteral("Bookm"));
        html = dir.path() + QStringLiteral("/Html/");
        WritePage(html + QStringLiteral("hunting.htm"),
                  QStringLiteral("<h1>Jakt</h1><a href=\"Fishing.HTM\">fisk</a>"));
        WritePage(html + QStringLiteral("fishing.htm"), QStringLiteral("<h1>Fiske</h1>"));
        Settings().PersonalPage = dir.path() + QStringLiteral("/Bookm/Astrid.htm");
        ASSERT_TRUE(WritePageLines(Settings().PersonalPage,
                                   {QStringLiteral("<html><body><h1>Astrids side</h1>"),
                                    kBookmarkBegin, QStringLiteral("</table>"), kBookmarkEnd,
                                    QStringLiteral("</body></html>")}));
    }
    // The shown page is checked through the browser's plain text, not its HTML.
    QString Shown(const TBrowserWin& win) const { return win.Browser->toPlainText(); }

    QTemporaryDir dir;
    QString html;
};

} // namespace

TEST_F(BrowserWin, PagesOpenInAnyCaseAndHistoryLastsAcrossVisits) {
    TBrowserWin win;
    win.ShowPage(html + QStringLiteral("hunting.htm"));
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Jakt")));
    // The link names Fishing.HTM, yet fishing.htm opens.
    win.Browser->setSource(QUrl(QStringLiteral("Fishing.HTM"))); // a link written in another case
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Fiske")));
    win.close();

    // Reopening after close keeps the history, so it is hunting, fishing, hunting. Back goes to
    // fishing and then hunting, and forward returns to fishing.
    win.ShowPage(html + QStringLiteral("hunting.htm"));
    QTest::mouseClick(win.BtnSurfBack, Qt::LeftButton);
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Fiske")));
    QTest::mouseClick(win.BtnSurfBack, Qt::LeftButton);
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Jakt")));
    QTest::mouseClick(win.BtnSurfForward, Qt::LeftButton);
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Fiske")));
    // The village button hides the window.
    QTest::mouseClick(win.BtnVillage, Qt::LeftButton);
    EXPECT_FALSE(win.isVisible());
}

TEST_F(BrowserWin, ABookmarkAddedOnTheOwnPageShowsAtOnce) {
    TBrowserWin win;
    int shown = 0, hidden = 0;
    // Each signal is counted to prove it fires exactly once for one show and one close.
    QObject::connect(&win, &TBrowserWin::Shown, [&] { ++shown; });
    QObject::connect(&win, &TBrowserWin::Hidden, [&] { ++hidden; });
    win.ShowPage(html + QStringLiteral("hunting.htm"));
    EXPECT_EQ(shown, 1);
    // The menu button shows the personal page.
    QTest::mouseClick(win.BtnSurfMeny, Qt::LeftButton);
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Astrids side")));

    // This timer fires inside the modal loop that the add-text button starts and accepts the
    // editor with its default entry.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TAddBookmDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->accept();
    });
    QTest::mouseClick(win.BtnAddText, Qt::LeftButton);
    // The accepted entry is both saved to the file and shown in the browser without any reload
    // step.
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Ny tekst")));
    EXPECT_EQ(ReadBookmarks(ReadPageLines(Settings().PersonalPage)).size(), 1);
    win.close();
    EXPECT_EQ(hidden, 1);
}

// The personal page made from the shipped template links to the encyclopedia; every link
// opens its page even when the bookmark folder has been moved far from the encyclopedia.
TEST_F(BrowserWin, TheTemplatesLinksOpenTheEncyclopediaFromAMovedBookmarkFolder) {
    // The real encyclopedia and a copy of the template are used, with the copy placed two folders
    // deep inside the temporary folder.
    Settings().HtmlPath = QStringLiteral(VALDRASK_GAME_DIR "/Html/");
    const QString page = dir.path() + QStringLiteral("/flyttet/hit/Astrid.htm");
    QDir().mkpath(QFileInfo(page).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDRASK_TEMPLATE), page));
    QFile source(page);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    // The pattern captures the value of every href in the template.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    TBrowserWin win;
    for (const QRegularExpressionMatch& m : href.globalMatch(text)) {
        SCOPED_TRACE(m.captured(1).toStdString());
        // The page is shown again before each link, so every relative link resolves from the
        // personal page and not from the last page opened.
        win.ShowPage(page);
        win.Browser->setSource(QUrl(m.captured(1)));
        const QString opened = win.Browser->source().toLocalFile();
        EXPECT_TRUE(QFileInfo(opened).isFile());
        // Each link must land in a real file under HtmlPath, whatever folder the page sits in.
        EXPECT_TRUE(opened.startsWith(Settings().HtmlPath));
        ++links;
    }
    EXPECT_GT(links, 0);
}

TEST_F(BrowserWin, TheOwnPageFindsTheEncyclopediaFromAFolderOfItsOwn) {
    // The user's pages live far from the game folder, as they do once the game is installed.
    QTemporaryDir home;
    Settings().HtmlPath = html;
    // The personal page lives in a second temporary folder, so its ../Html/ link points to a place
    // with no such file.
    Settings().PersonalPage = home.path() + QStringLiteral("/valdrask/Bookm/Astrid.htm");
    QDir(home.path()).mkpath(QStringLiteral("valdrask/Bookm"));
    WritePage(Settings().PersonalPage, QStringLiteral("<a href=\"../Html/hunting.htm\">jakt</a>"));

    TBrowserWin win;
    win.ShowPage(Settings().PersonalPage);
    win.Browser->setSource(QUrl(QStringLiteral("../Html/hunting.htm")));
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Jakt")));
    // The page shown is the encyclopedia's own file, so its links and a bookmark of it work.
    EXPECT_EQ(win.LocationURL(), html + QStringLiteral("hunting.htm"));
    // The next link resolves from the encyclopedia's folder and opens despite its different case.
    win.Browser->setSource(QUrl(QStringLiteral("Fishing.HTM")));
    EXPECT_TRUE(Shown(win).contains(QStringLiteral("Fiske")));
    win.close();
}

// Shown at 2.25, an encyclopedia picture is its document drawn at the size it takes on screen
// (and laid out at its own 200 × 150); at 1 it is the PNG itself.
TEST(Browser, EncyclopediaPicturesAreDrawnAtTheScaleShown) {
    TBrowser browser;
    browser.SetEncyclopediaFolder(QStringLiteral(VALDRASK_GAME_DIR "/Html"));
    const QUrl picture =
        QUrl::fromLocalFile(QStringLiteral(VALDRASK_GAME_DIR "/Html/bilder/RAV.png"));
    const auto load = [&] {
        // The text browser hands a file's bytes on; a picture drawn here is an image.
        const QVariant resource = browser.loadResource(QTextDocument::ImageResource, picture);
        return resource.canConvert<QImage>() ? resource.value<QImage>()
                                             : QImage::fromData(resource.toByteArray());
    };
    // At scale 1 the picture is the PNG at its own 200 × 150.
    EXPECT_EQ(load().size(), QSize(200, 150));
    SetGameScale(2.25);
    const QImage sharp = load();
    // The scale goes back to 1 before the checks, so later tests are not drawn at 2.25.
    SetGameScale(1);
    // 200 × 2.25 is 450, and 150 × 2.25 = 337.5 rounds to 338. Divided by the ratio this gives
    // back about 200 × 150.2, which toSize rounds to 200 × 150.
    EXPECT_EQ(sharp.size(), QSize(450, 338));
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 2.25);
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), QSize(200, 150));
}
