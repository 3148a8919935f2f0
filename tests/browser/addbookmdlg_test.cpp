// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/addbookmdlg.h"
#include "printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `step` once the editor is up, from inside its modal loop.
void WhenShown(const std::function<void(TAddBookmDlg&)>& step) {
    // The zero-delay timer fires only once Execute has started its modal loop, so the active modal
    // widget is the editor; a failed ASSERT_NE returns from this lambda alone, not from the test.
    QTimer::singleShot(0, [step] {
        auto* dlg = qobject_cast<TAddBookmDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        step(*dlg);
    });
}

// Each test gets a fresh page in its own temporary folder, holding two entries: A with a link and
// B with only a note. A new entry therefore lands at index 2.
class AddBookmDlg : public ::testing::Test {
  protected:
    void SetUp() override {
        file = dir.filePath(QStringLiteral("Astrid.htm"));
        ASSERT_TRUE(WritePageLines(
            file, WriteBookmarks({QStringLiteral("<html><body>"), kBookmarkBegin, kBookmarkEnd,
                                  QStringLiteral("</body></html>")},
                                 {{QStringLiteral("A"), QStringLiteral("a.htm"), QString()},
                                  {QStringLiteral("B"), QString(), QStringLiteral("notat")}})));
    }
    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(AddBookmDlg, ANewBookmarkIsSavedAfterTheOldOnes) {
    TAddBookmDlg dlg;
    WhenShown([](TAddBookmDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Legg til bokmerke"));
        // With the page's two entries ahead of it, the new entry starts selected at index 2.
        EXPECT_EQ(d.CurrentIndex(), 2);
        d.accept();
    });
    EXPECT_EQ(
        dlg.Execute(file, QStringLiteral("Nytt bokmerke"), QStringLiteral("ships.htm"), QString()),
        QDialog::Accepted);
    // Reading the file again checks what Execute saved, not what the dialog holds.
    const QList<TBookmark> saved = ReadBookmarks(ReadPageLines(file));
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[2],
              (TBookmark{QStringLiteral("Nytt bokmerke"), QStringLiteral("ships.htm"), QString()}));
}

TEST_F(AddBookmDlg, MovingPastEitherEndDoesNothingAndCancelKeepsTheFile) {
    TAddBookmDlg dlg;
    WhenShown([](TAddBookmDlg& d) {
        // With no URL passed, the editor shows the own-text title instead of the bookmark one.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Legg til egen tekst"));
        d.MoveEntryDown(); // the new entry is last
        EXPECT_EQ(d.CurrentIndex(), 2);
        // Two moves up take the new entry from row 2 to row 0, and the check on Entries()[0] shows
        // the entry moved with the selection.
        d.MoveEntryUp();
        d.MoveEntryUp();
        EXPECT_EQ(d.CurrentIndex(), 0);
        EXPECT_EQ(d.Entries()[0].Title, QStringLiteral("Ny tekst"));
        d.MoveEntryUp();
        EXPECT_EQ(d.CurrentIndex(), 0);
        d.reject();
    });
    EXPECT_EQ(dlg.Execute(file, QStringLiteral("Ny tekst"), QString(), QString()),
              QDialog::Rejected);
    // Rejecting writes nothing, so the file still holds its two entries.
    EXPECT_EQ(ReadBookmarks(ReadPageLines(file)).size(), 2);
}

TEST_F(AddBookmDlg, AnEmptyTitleIsRefused) {
    TAddBookmDlg dlg;
    bool refused = false;
    WhenShown([&refused](TAddBookmDlg& d) {
        d.findChild<QLineEdit*>()->clear(); // the title field is the first
        // The refusal box runs its own modal loop inside d.accept(), so this timer is armed first
        // and fires inside that loop to read the box and close it.
        QTimer::singleShot(0, [&refused] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            refused = box->text() == QStringLiteral("Du har ikke skrevet tittel.");
            box->accept();
        });
        d.accept();
        // The refused accept leaves the editor open; reject then ends Execute.
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    dlg.Execute(file, QStringLiteral("X"), QString(), QString());
    EXPECT_TRUE(refused);
}
