// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting, moving and editing the personal page's entries as a player does: the page made
// from the game folder's template, the editor opened with the browser window's button, the
// entries picked with the mouse, the keys of the list's menu and the dialog's OK button.
// Whatever the list shows when OK is pressed is what the page must hold.
#include "browser/addbookmdlg.h"
#include "browser/bookmarkfile.h"
#include "browser/browserwin.h"
#include "browser/personalpage.h"
#include "controls/picturebutton.h"
#include "printers.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One thing the player does in the editor.
struct TStep {
    enum { Click, Key, Title, Note } What;
    int Row = 0;    // Click: the row clicked in the list
    Qt::Key Keys{}; // Key: pressed in the list
    QString Text;   // Title, Note: typed into the field in place of what it held
};

TStep ClickRow(int row) {
    return {TStep::Click, row, {}, {}};
}
TStep Press(Qt::Key key) {
    return {TStep::Key, 0, key, {}};
}
TStep TypeTitle(const QString& text) {
    return {TStep::Title, 0, {}, text};
}
TStep TypeNote(const QString& text) {
    return {TStep::Note, 0, {}, text};
}

QPushButton* Button(QWidget& dlg, const QString& text) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

// Runs `step` from inside the editor's modal loop.
void InEditor(const std::function<void(TAddBookmDlg&)>& step) {
    QTimer::singleShot(0, [step] {
        auto* dlg = qobject_cast<TAddBookmDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // The keys of the list's menu work in the active window, as on the screen.
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        step(*dlg);
        if (dlg->isVisible()) {
            dlg->reject(); // a failed step must not leave the test waiting
        }
    });
}

void Do(TAddBookmDlg& dlg, const TStep& step) {
    auto* list = dlg.findChild<QListWidget*>();
    auto* title = dlg.findChildren<QLineEdit*>().at(0); // title, then URL
    auto* note = dlg.findChild<QPlainTextEdit*>();
    switch (step.What) {
    case TStep::Click: {
        QListWidgetItem* item = list->item(step.Row);
        ASSERT_NE(item, nullptr) << "row " << step.Row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        ASSERT_TRUE(list->hasFocus());
        break;
    }
    case TStep::Key:
        ASSERT_TRUE(list->hasFocus());
        QTest::keyClick(list, step.Keys);
        break;
    case TStep::Title:
        QTest::mouseClick(title, Qt::LeftButton);
        title->selectAll();
        QTest::keyClicks(title, step.Text);
        break;
    case TStep::Note:
        QTest::mouseClick(note->viewport(), Qt::LeftButton);
        note->selectAll();
        QTest::keyClicks(note, step.Text);
        break;
    }
}

QStringList Titles(const QList<TBookmark>& entries) {
    QStringList titles;
    for (const TBookmark& e : entries) {
        titles << e.Title;
    }
    return titles;
}

class BookmarkEdits : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = Settings();
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = true;
        Settings().BookmPath = dir.path() + QStringLiteral("/");
    }
    void TearDown() override { Settings() = saved; }

    // A fresh page from the game's template holding A and B, bookmarks of two pages of the
    // encyclopedia, and C, an own note, each added with the window's buttons.
    void NewPage(TBrowserWin& win) {
        TSettings& s = Settings();
        s.PersonalPage =
            s.BookmPath + PersonalPageName(QStringLiteral("Astrid")) + QStringLiteral(".htm");
        QFile::remove(s.PersonalPage);
        ASSERT_TRUE(CreatePersonalPage(s.DataPath + QStringLiteral("template.htm"), s.PersonalPage,
                                       QStringLiteral("Astrid")));
        const struct {
            const char* page; // empty for an own note
            TBookmark entry;
        } added[] = {{"farm.htm", A}, {"fishing.htm", B}, {"", C}};
        for (const auto& a : added) {
            const bool note = QByteArray(a.page).isEmpty();
            if (!note) {
                win.ShowPage(s.HtmlPath + QString::fromLatin1(a.page));
            }
            InEditor([&a](TAddBookmDlg& dlg) {
                Do(dlg, TypeTitle(a.entry.Title));
                Do(dlg, TypeNote(a.entry.Description));
                QTest::mouseClick(Button(dlg, QStringLiteral("OK")), Qt::LeftButton);
            });
            QTest::mouseClick(note ? win.BtnAddText : win.BtnSurfBm, Qt::LeftButton);
        }
        const QList<TBookmark> page = ReadBookmarks(ReadPageLines(s.PersonalPage));
        ASSERT_EQ(page, (QList<TBookmark>{A, B, C}));
    }

    QTemporaryDir dir;
    TSettings saved;
    const QString html = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR)).HtmlPath;
    const TBookmark A{QStringLiteral("Gården"), html + QStringLiteral("farm.htm"),
                      QStringLiteral("Slik bodde vi.")};
    const TBookmark B{QStringLiteral("Fiske"), html + QStringLiteral("fishing.htm"),
                      QStringLiteral("Garn og kroker.")};
    const TBookmark C{QStringLiteral("Husk"), QString(), QStringLiteral("Slakt før vinteren.")};
    const TBookmark N{QStringLiteral("Ny tekst"), QString(), QString()}; // the one being added
};

} // namespace

TEST_F(BookmarkEdits, ThePageHoldsWhatTheListShows) {
    // The editor opens with A, B, C and the new entry N (selected, row 3).
    const TBookmark B2{QStringLiteral("Fiske og fangst"), B.Url, B.Description};
    const TBookmark C2{C.Title, C.Url, QStringLiteral("Slakt grisen.")};
    const TBookmark A2{QStringLiteral("Gården  og   folket"), A.Url, A.Description};
    const struct {
        const char* what;
        std::vector<TStep> steps;
        QList<TBookmark> page;
    } cases[] = {
        {"delete the first", {ClickRow(0), Press(Qt::Key_Delete)}, {B, C, N}},
        {"delete a middle one", {ClickRow(1), Press(Qt::Key_Delete)}, {A, C, N}},
        {"delete the last", {ClickRow(3), Press(Qt::Key_Delete)}, {A, B, C}},
        {"delete two in a row",
         {ClickRow(0), Press(Qt::Key_Delete), Press(Qt::Key_Delete)},
         {C, N}},
        {"delete every entry",
         {ClickRow(0), Press(Qt::Key_Delete), Press(Qt::Key_Delete), Press(Qt::Key_Delete),
          Press(Qt::Key_Delete)},
         {}},
        {"move up", {ClickRow(2), Press(Qt::Key_Minus)}, {A, C, B, N}},
        {"move down", {ClickRow(0), Press(Qt::Key_Plus)}, {B, A, C, N}},
        {"move down twice, then delete",
         {ClickRow(0), Press(Qt::Key_Plus), Press(Qt::Key_Equal), Press(Qt::Key_Delete)},
         {B, C, N}},
        {"delete, then move",
         {ClickRow(1), Press(Qt::Key_Delete), Press(Qt::Key_Minus)},
         {C, A, N}},
        {"edit, then delete another",
         {ClickRow(1), TypeTitle(B2.Title), ClickRow(2), Press(Qt::Key_Delete)},
         {A, B2, N}},
        {"edit, then delete it",
         {ClickRow(1), TypeTitle(B2.Title), ClickRow(1), Press(Qt::Key_Delete)},
         {A, C, N}},
        {"a title with runs of spaces",
         {ClickRow(0), TypeTitle(A2.Title), ClickRow(1)},
         {A2, B, C, N}},
        {"edit a note, then move it",
         {ClickRow(2), TypeNote(C2.Description), ClickRow(2), Press(Qt::Key_Minus)},
         {A, C2, B, N}},
        // The entry after the deleted one is shown and edited.
        {"delete, then edit",
         {ClickRow(0), Press(Qt::Key_Delete), TypeTitle(B2.Title)},
         {B2, C, N}},
        {"delete, then edit the note of another",
         {ClickRow(1), Press(Qt::Key_Delete), ClickRow(1), TypeNote(C2.Description)},
         {A, C2, N}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBrowserWin win;
        NewPage(win);
        ASSERT_FALSE(HasFatalFailure());
        QStringList listed;
        bool opened = false;
        InEditor([&](TAddBookmDlg& dlg) {
            opened = true;
            auto* list = dlg.findChild<QListWidget*>();
            QObject::connect(&dlg, &QDialog::finished, [&listed, list] {
                for (int row = 0; row < list->count(); ++row) {
                    listed << list->item(row)->text();
                }
            });
            for (const TStep& step : c.steps) {
                Do(dlg, step);
                ASSERT_FALSE(HasFatalFailure());
            }
            QTest::mouseClick(Button(dlg, QStringLiteral("OK")), Qt::LeftButton);
            EXPECT_FALSE(dlg.isVisible()) << "OK did not close the editor";
        });
        QTest::mouseClick(win.BtnAddText, Qt::LeftButton);
        ASSERT_TRUE(opened);

        const QList<TBookmark> page = ReadBookmarks(ReadPageLines(Settings().PersonalPage));
        EXPECT_EQ(Titles(page), listed);
        EXPECT_EQ(Titles(page), Titles(c.page));
        EXPECT_EQ(page, c.page);
        win.close();
    }
}
