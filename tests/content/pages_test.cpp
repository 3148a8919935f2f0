// SPDX-License-Identifier: GPL-3.0-or-later
// The encyclopedia as the game ships it: every page the village zones, the popup facts and
// the personal page lead to exists, and no page links to a page or picture that is missing.
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Ends with a slash so page names can be appended directly.
const QString kHtml = QStringLiteral(VALDRASK_GAME_DIR "/Html/");

// True only when ResolvePath gives an existing regular file; a folder does not count.
bool Shipped(const QString& path) {
    return QFileInfo(ResolvePath(path)).isFile();
}

} // namespace

TEST(Pages, EveryPageTheGameOpensExists) {
    const QStringList zonePages = {QStringLiteral("hunting.htm"), QStringLiteral("consult.htm"),
                                   QStringLiteral("runesto.htm"), QStringLiteral("fishing.htm"),
                                   QStringLiteral("harbour.htm"), QStringLiteral("agricult.htm"),
                                   QStringLiteral("pets.htm"),    QStringLiteral("mireore.htm"),
                                   QStringLiteral("play.htm"),    QStringLiteral("tools.htm"),
                                   QStringLiteral("food.htm"),    QStringLiteral("gods.htm"),
                                   QStringLiteral("Clothes.htm"), QStringLiteral("index.htm")};
    for (const QString& page : zonePages) {
        EXPECT_TRUE(Shipped(kHtml + page)) << page.toStdString();
    }
    const TIniFile popup(QStringLiteral(VALDRASK_GAME_DIR "/Data/popup.txt"));
    // Sections run from POPUP1 to POPUP_COUNT; a missing count reads as 0, which the next check
    // fails.
    const int count =
        popup.ReadIniInteger(QStringLiteral("INFO"), QStringLiteral("POPUP_COUNT"), 0);
    EXPECT_GE(count, 40);
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("POPUP%1").arg(i);
        const QString url = popup.ReadIniString(section, QStringLiteral("URL"), QString());
        // A fact may lack a page, but its picture must exist: an empty BITMAP yields the Bilder
        // folder itself, which is no file.
        EXPECT_TRUE(url.isEmpty() || Shipped(kHtml + url)) << section.toStdString();
        const QString bitmap = popup.ReadIniString(section, QStringLiteral("BITMAP"), QString());
        EXPECT_TRUE(Shipped(QStringLiteral(VALDRASK_GAME_DIR "/Bilder/") + bitmap))
            << section.toStdString();
    }
}

TEST(Pages, LinksAndPicturesOfEveryPageLeadSomewhere) {
    // Captures each href or src target up to a quote or a fragment mark, so page.htm#part is
    // checked as page.htm.
    static const QRegularExpression reference(QStringLiteral(R"((?:href|src)\s*=\s*"([^"#]+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QStringList pages = QDir(kHtml).entryList({QStringLiteral("*.htm")}, QDir::Files);
    EXPECT_GE(pages.size(), 30);
    QStringList all = pages;
    all.append(QStringLiteral("../Data/template.htm")); // the personal page, as it lies in Bookm/
    for (const QString& page : all) {
        QFile file(kHtml + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The template is copied into the bookmark folder, beside Html/: its links start there.
        const QString base = page.startsWith(QLatin1String("../"))
                                 ? QStringLiteral(VALDRASK_GAME_DIR "/Bookm/")
                                 : kHtml;
        for (auto it = reference.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Links with a scheme, and mail addresses, lead out of the game and are not checked.
            if (target.contains(QLatin1String("://")) ||
                target.startsWith(QLatin1String("mailto:"))) {
                continue;
            }
            // cleanPath folds ../ segments, so a link from the template into Html/ resolves from
            // Bookm/ to the real file.
            EXPECT_TRUE(Shipped(QDir::cleanPath(base + target)))
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
}
