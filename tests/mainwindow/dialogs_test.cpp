// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's standard dialogs and menus as the game shows them are in bokmål: the archive window's
// save and open dialogs (with their questions and the file list's menu), message boxes and
// button boxes, the encyclopedia's and the text fields' context menus and the scroll bars'
// menu. Every text a pupil can see is walked for English words, and a picture of each window
// is saved beside the test program (dialogs/*.png) for a person to look at.
#include "browser/browser.h"
#include "mainwindow/arkivform.h"
#include "settings/settings.h"
#include "settings/translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace {

// Words of Qt's English texts that no bokmål text contains (words both languages share,
// such as "OK" and "Type", are left out).
const QSet<QString>& EnglishWords() {
    // The set is built once, on the first call, and then shared by every later lookup; all entries
    // are lower case, so callers must lower-case a word before asking.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* word :
             {"look",     "in",        "file",        "files",    "name",     "open",
              "save",     "as",        "cancel",      "back",     "go",       "forward",
              "parent",   "directory", "directories", "create",   "new",      "folder",
              "list",     "view",      "mode",        "detail",   "change",   "sidebar",
              "places",   "bookmarks", "size",        "date",     "modified", "computer",
              "drive",    "unknown",   "bytes",       "document", "plain",    "text",
              "rename",   "delete",    "show",        "hidden",   "remove",   "recent",
              "already",  "exists",    "do",          "you",      "want",     "replace",
              "it",       "not",       "found",       "please",   "verify",   "correct",
              "was",      "given",     "are",         "sure",     "write",    "protected",
              "anyway",   "could",     "choose",      "find",     "yes",      "no",
              "all",      "abort",     "retry",       "ignore",   "close",    "discard",
              "help",     "apply",     "reset",       "restore",  "defaults", "undo",
              "redo",     "cut",       "copy",        "paste",    "select",   "link",
              "location", "details",   "scroll",      "here",     "top",      "bottom",
              "left",     "right",     "edge",        "page",     "up",       "down",
              "the",      "of",        "to",          "may",      "oct",      "dec",
              "am",       "pm"}) {
            // Every entry is plain ASCII, so reading it as Latin-1 gives the same letters.
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

// The English words in `texts`, each with the text it stands in. Paths are the file system's
// names, not Qt's texts, and are passed over.
QStringList English(const QStringList& texts) {
    // \p{L} matches any Unicode letter, so æ, ø and å stay inside their words ("Størrelse" stays
    // one word), while digits, spaces and punctuation all split. The expression is static, so it
    // is compiled only once.
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
    QStringList found;
    for (const QString& text : texts) {
        // A text that starts with '/' is taken to be a path and is not checked.
        if (text.startsWith(QLatin1Char('/'))) {
            continue;
        }
        QString plain = text;
        // Removing the mnemonic marker first joins the word back together: "Fil&navn:" becomes
        // "Filnavn:", and "&Save" becomes "Save", which can then match.
        plain.remove(QLatin1Char('&'));
        // Each letter run is checked on its own. For example, "Date Modified" gives "Date" and
        // "Modified", both English. "Look in:" gives "Look" and "in". Together they make the four
        // hits that TheTranslationIsLoaded expects.
        for (const QString& word : plain.split(nonLetters, Qt::SkipEmptyParts)) {
            // The set holds lower-case words only, so "Cancel" is lowered to "cancel" before the
            // lookup.
            if (EnglishWords().contains(word.toLower())) {
                // The whole text is quoted beside the word, so a failure shows where the word was
                // found.
                found << QStringLiteral("\"%1\" in \"%2\"").arg(word, text);
            }
        }
    }
    return found;
}

// All collectors add through here, so empty and whitespace-only texts never reach the English
// check or the expected-text lists.
void AddText(QStringList& texts, const QString& text) {
    if (!text.trimmed().isEmpty()) {
        texts << text;
    }
}

// The texts of an item view: its column headers and the rows it shows.
void AddViewTexts(QStringList& texts, const QAbstractItemView* view) {
    // A view with no model has nothing to read, and it adds no texts.
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) {
        return;
    }
    QList<int> columns;
    // For a tree view, only the visible columns are read, counted under the view's root index.
    // Their titles are added only when the header is shown.
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        for (int c = 0; c < model->columnCount(tree->rootIndex()); ++c) {
            if (!tree->isColumnHidden(c)) {
                columns << c;
            }
        }
        if (!tree->isHeaderHidden()) {
            for (int c : columns) {
                AddText(texts, model->headerData(c, Qt::Horizontal).toString());
            }
        }
    } else if (const auto* list = qobject_cast<const QListView*>(view)) {
        // A list view shows a single model column, and only that one is read.
        columns << list->modelColumn();
    }
    // For a view that is neither a tree nor a list, `columns` stays empty, so no cells are read.
    // Only the direct rows under the root are read, not their children.
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
        for (int c : columns) {
            const QModelIndex cell = model->index(r, c, root);
            AddText(texts, cell.data(Qt::DisplayRole).toString());
            AddText(texts, cell.data(Qt::ToolTipRole).toString());
        }
    }
}

// Every text of a window a pupil can come to see: its title, labels, buttons and their tips,
// the choices of its lists, the headers and rows of its views, and its actions (the items of
// its menus).
QStringList Texts(QWidget* window) {
    QStringList texts;
    AddText(texts, window->windowTitle());
    // findChildren searches the whole tree of descendants. The window itself is put first so that
    // its own tip, accessible name and type-specific text are read too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        AddText(texts, w->toolTip());
        AddText(texts, w->accessibleName());
        // Each widget goes down exactly one branch of this chain, chosen by the first type it
        // casts to.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            AddText(texts, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            AddText(texts, button->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                AddText(texts, combo->itemText(i));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            AddText(texts, edit->text());
            AddText(texts, edit->placeholderText());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            AddViewTexts(texts, view);
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            AddText(texts, box->text());
        }
    }
    // Menu items are collected as the QActions found among the window's descendants, whether or
    // not a menu is open.
    for (QAction* action : window->findChildren<QAction*>()) {
        AddText(texts, action->text());
        AddText(texts, action->toolTip());
    }
    return texts;
}

// A menu's items, without their shortcuts ("&Kopier", not "&Kopier\tCtrl+C").
QStringList MenuTexts(const QMenu* menu) {
    // This reads only the menu's own actions, not the contents of submenus.
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // The text before the first tab is kept: "&Kopier\tCtrl+C" becomes "&Kopier", and a text
        // with no tab is kept whole.
        AddText(texts, action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

// The pictures a person can look at: dialogs/<name>.png beside the test program.
void SavePicture(QWidget* widget, const QString& name) {
    // The folder is placed beside the test binary. mkpath creates it when it is missing and
    // succeeds when it already exists.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/dialogs");
    QDir().mkpath(folder);
    // grab() renders the widget, even one that was never shown, into a pixmap. A failed save fails
    // the test and names the picture.
    EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        << name.toStdString();
}

// Runs `open`, and `step` on the window of type T once it is the active modal (or popup)
// window that `open` brings up; the window is closed after the step unless the step closed it.
// False when no such window came.
template <typename T>
bool Answer(const std::function<void(T*)>& step, const std::function<void()>& open) {
    // The timers are parented to `guard`, so any poll still pending when this function returns is
    // cancelled. It cannot then touch `answered`, `step` or `poll` after they are gone.
    QObject guard; // no look after `open` has returned
    bool answered = false;
    // Each try waits 20 ms and, when no matching window is found, schedules the next try. Starting
    // from 250 that is 251 tries, about five seconds.
    std::function<void(int)> poll = [&](int triesLeft) {
        QTimer::singleShot(20, &guard, [&, triesLeft] {
            // Menus are popups rather than modal windows, so the type chosen at compile time
            // decides which active widget to look at.
            QWidget* active = std::is_base_of_v<QMenu, T> ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget();
            // The cast fails while another kind of window is active, for example a message box
            // while a file dialog is awaited. In that case polling simply goes on.
            if (auto* w = qobject_cast<T*>(active)) {
                answered = true;
                step(w);
                // Closing the window ends the modal loop that `open` runs, so `open` can return.
                // When the step has already accepted or rejected the window, it is left alone.
                if (w->isVisible()) {
                    w->close();
                }
            } else if (triesLeft > 0) {
                poll(triesLeft - 1);
            }
        });
    };
    // The first poll must be scheduled before `open`, because `open` blocks in the window's event
    // loop and the timer fires from inside that loop.
    poll(250);
    open();
    // False when every try passed without a window of type T becoming active, or when `open`
    // returned before one came.
    return answered;
}

// Waits until `done` holds, for at most five seconds.
bool WaitFor(const std::function<bool()>& done) {
    // The limit is 250 waits of 20 ms, about five seconds. qWait keeps processing events, so
    // asynchronous work such as directory loading can progress meanwhile.
    for (int i = 0; i < 250 && !done(); ++i) {
        QTest::qWait(20);
    }
    // A final check lets a condition that became true during the last wait still count.
    return done();
}

// This is null when the dialog has no tree view with that object name. Callers assert on it before
// use.
QTreeView* FileList(QFileDialog* dialog) {
    return dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The row of `name` in the file list, -1 while it is not there.
int RowOf(const QTreeView* list, const QString& name) {
    // Only the top-level rows under the root are searched, comparing column 0 exactly. A name that
    // is not listed yet gives -1.
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        if (model->index(r, 0, list->rootIndex()).data().toString() == name) {
            return r;
        }
    }
    return -1;
}

// For row -1 the index is invalid, its data is an empty variant, and the result is an empty
// string.
QString Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column, list->rootIndex()).data().toString();
}

QPushButton* AcceptButton(QFileDialog* dialog) {
    // The first button box found is used. Its Save or Open button is chosen to match the dialog's
    // accept mode, and the result is null when the dialog has no button box.
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons == nullptr ? nullptr
                              : buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave
                                                    ? QDialogButtonBox::Save
                                                    : QDialogButtonBox::Open);
}

// On failure, all English words found are reported in one message, joined with "; ".
void ExpectNoEnglish(const QStringList& texts, const char* where) {
    const QStringList english = English(texts);
    EXPECT_TRUE(english.isEmpty())
        << where << ": " << english.join(QStringLiteral("; ")).toStdString();
}

class QtTexts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The translations must be installed before any widget is built, because widgets read
        // their texts when they are created.
        ASSERT_TRUE(InstallTranslations());
        // The file dialog keeps its history, view and columns in the user's Qt settings: the
        // tests keep theirs apart, so nothing from an earlier run shows.
        config_ = std::make_unique<QTemporaryDir>();
        // Qt on XDG platforms keeps its settings under XDG_CONFIG_HOME. Pointing that at a fresh
        // temporary folder for the whole suite means every dialog starts from the same defaults.
        qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
    }
    // Deleting the QTemporaryDir removes the settings folder after the last test.
    static void TearDownTestSuite() { config_.reset(); }

    void SetUp() override {
        // The folder is made fresh for each test, because gtest builds a new fixture per test, and
        // it is removed when the fixture is destroyed.
        ASSERT_TRUE(dir_.isValid());
        // The settings are copied here so that TearDown can assign them back after this test
        // changes GamePath, PicsPath and ChieftainName.
        saved_ = Settings();
        // The trailing slash matters: later paths are built by appending a bare name, as in root_
        // + "Tora.kvd".
        root_ = dir_.path() + QStringLiteral("/Spill/");
        ASSERT_TRUE(QDir().mkpath(root_));
        Settings().GamePath = root_;
        Settings().PicsPath = root_ + QStringLiteral("Bilder/"); // none: the window runs without
        Settings().ChieftainName = QStringLiteral("Tora");
        QFile game(root_ + QStringLiteral("Tora.kvd"));
        ASSERT_TRUE(game.open(QIODevice::WriteOnly));
        // 2500 bytes is what ExpectFileList expects to see as "2,4 kB": 2500 / 1024 ≈ 2.44, shown
        // with one decimal and a comma.
        game.write(QByteArray(2500, 'x'));
        game.close();
        // This folder gives the list a row whose type must read "Mappe".
        ASSERT_TRUE(QDir(root_).mkdir(QStringLiteral("Eldre spill")));
    }
    void TearDown() override { Settings() = saved_; }

    // Waits until the file list shows the saved game and the folder with their details.
    static void WaitForFiles(QFileDialog* dialog) {
        // The dialog fills its list asynchronously, and the details come after the names. So the
        // wait is for the game's date (column 3) and the folder's type (column 2), not just the
        // two names.
        QTreeView* list = FileList(dialog);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(WaitFor([list] {
            const int game = RowOf(list, QStringLiteral("Tora.kvd"));
            const int folder = RowOf(list, QStringLiteral("Eldre spill"));
            return game >= 0 && folder >= 0 && !Cell(list, game, 3).isEmpty() &&
                   !Cell(list, folder, 2).isEmpty();
        })) << "the file list never showed the folder's contents";
        // A short extra wait lets the view lay out and size its columns after the last data
        // arrives.
        QTest::qWait(50);
    }

    // The file list shows every column whole, in bokmål.
    static void ExpectFileList(QFileDialog* dialog) {
        QTreeView* list = FileList(dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible()) << "the dialog shows the detailed list";
        const QAbstractItemModel* model = list->model();
        // Columns 0 to 3 are name, size, type and modification date; Cell() and the width checks
        // below rely on that order.
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Navn"));
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Størrelse"));
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Type"));
        EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Endret"));
        const int game = RowOf(list, QStringLiteral("Tora.kvd"));
        const int folder = RowOf(list, QStringLiteral("Eldre spill"));
        // The size is shown with a decimal comma, as in bokmål.
        EXPECT_EQ(Cell(list, game, 1), QStringLiteral("2,4 kB"));
        EXPECT_EQ(Cell(list, game, 2), QStringLiteral("KVD-fil"));
        EXPECT_EQ(Cell(list, folder, 2), QStringLiteral("Mappe"));
        // The date must read day.month.year hour:minute, with two-digit fields and a four-digit
        // year.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                        .match(Cell(list, game, 3))
                        .hasMatch())
            << Cell(list, game, 3).toStdString();
        // No name, size, type or date is cut off, nor any column's title.
        for (int c = 0; c < 4; ++c) {
            // Each column must be at least as wide as its widest cell and its header title, so
            // neither is shortened with an ellipsis.
            EXPECT_GE(list->columnWidth(c),
                      static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c))
                << "column " << c;
            EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c)) << "column " << c;
        }
        // When the header's total length fits inside the viewport, all four columns are visible at
        // once, without horizontal scrolling.
        EXPECT_LE(list->header()->length(), list->viewport()->width())
            << "the columns fit the list side by side";
        // Nor is a place on the left ("Datamaskin", the home folder).
        auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        // The side panel must be wide enough for its widest entry.
        EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    }

    // The file list's own menu (right click): in bokmål.
    static QStringList FileListMenu(QFileDialog* dialog, const QString& picture) {
        // Emitting the view's customContextMenuRequested signal directly runs the dialog's own
        // menu code without a mouse, so the menu opens at the viewport's centre.
        QTreeView* list = FileList(dialog);
        QStringList texts;
        EXPECT_TRUE(Answer<QMenu>(
            [&](QMenu* menu) {
                texts = MenuTexts(menu);
                SavePicture(menu, picture);
            },
            [&] { emit list->customContextMenuRequested(list->viewport()->rect().center()); }))
            << "the file list's menu did not open";
        // This check comes after Answer, because `texts` is filled only inside the step. If no
        // menu came, it checks an empty list.
        ExpectNoEnglish(texts, "the file list's menu");
        return texts;
    }

    // The pointer is shared by every test of the suite; it is set in SetUpTestSuite and cleared in
    // TearDownTestSuite.
    static inline std::unique_ptr<QTemporaryDir> config_;
    TSettings saved_;
    // The XXXXXX part is replaced by QTemporaryDir with a unique suffix, so parallel or repeated
    // runs do not share folders.
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/valdrask-XXXXXX")};
    QString root_;
};

} // namespace

// If these lookups come back in English, the translation failed to load, and every later check
// would fail for that one reason.
TEST_F(QtTexts, TheTranslationIsLoaded) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Søk i:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Avbryt"));
    EXPECT_EQ(
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
        QStringLiteral("Mappe"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Show "), QStringLiteral("Vis "));
    // This guards the checker itself: with no hits here, the "no English" checks would pass
    // trivially.
    EXPECT_EQ(English({QStringLiteral("Look in:"), QStringLiteral("Date Modified")}).size(), 4)
        << "the English-word check finds English";
}

TEST_F(QtTexts, TheSaveDialogAsTheArchiveWindowOpensIt) {
    TArkivForm arkiv;
    QString question;
    QStringList questionButtons;
    // Everything inside this step runs within the file dialog's modal loop. The nested Answer
    // calls therefore open their windows on top of the dialog.
    const bool opened = Answer<QFileDialog>(
        [&](QFileDialog* dialog) {
            WaitForFiles(dialog);
            const QStringList texts = Texts(dialog);
            ExpectNoEnglish(texts, "the save dialog");
            for (const char* expected :
                 {"Lagre", "Søk i:", "Fil&navn:", "Filtype:", "&Lagre", "Avbryt", "Tilbake", "Fram",
                  "Opp ett nivå", "Ny mappe", "Liste", "Detaljer", "Mernakk filer (*.kvd)",
                  "Tora.kvd"}) {
                EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
            }
            ExpectFileList(dialog);
            SavePicture(dialog, QStringLiteral("save"));
            const QStringList menu = FileListMenu(dialog, QStringLiteral("save-menu"));
            EXPECT_TRUE(menu.contains(QStringLiteral("Vis &skjulte filer")))
                << menu.join(u'|').toStdString();
            EXPECT_TRUE(menu.contains(QStringLiteral("&Ny mappe")));

            // Saving over a game asks first.
            EXPECT_TRUE(Answer<QMessageBox>(
                [&](QMessageBox* box) {
                    question = box->text();
                    for (QAbstractButton* b : box->buttons()) {
                        questionButtons << b->text();
                    }
                    ExpectNoEnglish(Texts(box), "the question before saving over a game");
                    SavePicture(box, QStringLiteral("save-overwrite"));
                    // Answering No keeps the old game, and the dialog stays open for the rest of
                    // the step.
                    box->button(QMessageBox::No)->click();
                },
                [&] { AcceptButton(dialog)->click(); }));
            EXPECT_TRUE(dialog->isVisible()) << "answering no keeps the dialog open";

            // A new folder is called "Ny mappe".
            dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"))->click();
            EXPECT_TRUE(WaitFor([this] { return QDir(root_).exists(QStringLiteral("Ny mappe")); }));
            // The name is offered for editing; Enter keeps it.
            if (auto* editor = FileList(dialog)->viewport()->findChild<QLineEdit*>()) {
                EXPECT_EQ(editor->text(), QStringLiteral("Ny mappe"));
                QTest::keyClick(editor, Qt::Key_Return);
            }

            // A new name saves, once the new folder is no longer chosen (as after a click
            // beside the names).
            FileList(dialog)->selectionModel()->clearSelection();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Selecting all first makes the typed keys replace the old name instead of adding to
            // it.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Nytt spill.kvd"));
            // Accepting closes the dialog, so Answer does not close it again, and BtnSaveClick
            // returns.
            AcceptButton(dialog)->click();
        },
        [&] { arkiv.BtnSaveClick(); });
    EXPECT_TRUE(opened) << "no file dialog opened";
    EXPECT_EQ(question, QStringLiteral("Tora.kvd finnes allerede.\nVil du erstatte den?"));
    EXPECT_EQ(questionButtons.size(), 2);
    EXPECT_TRUE(questionButtons.contains(QStringLiteral("&Ja")));
    EXPECT_TRUE(questionButtons.contains(QStringLiteral("&Nei")));
    // root_ ends in '/', so this is the full path of the new name inside the game folder.
    EXPECT_EQ(arkiv.FileName(), root_ + QStringLiteral("Nytt spill.kvd"));
}

TEST_F(QtTexts, TheOpenDialogAsTheArchiveWindowOpensIt) {
    TArkivForm arkiv;
    QString notFound;
    QString deleteQuestion;
    QString chosen;
    const bool opened = Answer<QFileDialog>(
        [&](QFileDialog* dialog) {
            WaitForFiles(dialog);
            const QStringList texts = Texts(dialog);
            ExpectNoEnglish(texts, "the open dialog");
            for (const char* expected : {"Åpne", "&Åpne", "Avbryt", "Soltreva fil (*.kvd)"}) {
                EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
            }
            ExpectFileList(dialog);
            SavePicture(dialog, QStringLiteral("open"));

            // A name that is not there.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Return in the name field accepts the dialog with a file that does not exist, which
            // brings up the not-found message instead of opening.
            name->setText(QStringLiteral("Borte.kvd"));
            EXPECT_TRUE(Answer<QMessageBox>(
                [&](QMessageBox* box) {
                    notFound = box->text();
                    ExpectNoEnglish(Texts(box), "the message of a missing file");
                    SavePicture(box, QStringLiteral("open-not-found"));
                    box->button(QMessageBox::Ok)->click();
                },
                [&] { QTest::keyClick(name, Qt::Key_Return); }));

            // Deleting a game from the list's menu asks first.
            QTreeView* list = FileList(dialog);
            const QModelIndex game =
                list->model()->index(RowOf(list, QStringLiteral("Tora.kvd")), 0, list->rootIndex());
            // The game row is made both current and selected, so that the menu's delete action
            // applies to it and is enabled.
            list->setCurrentIndex(game);
            list->selectionModel()->select(game, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
            QAction* erase = nullptr;
            // The result of Answer is not asserted here; `erase` is checked right after instead.
            // Answer closes the menu after the step, and the action is triggered later, outside
            // the menu.
            Answer<QMenu>(
                [&](QMenu* menu) {
                    for (QAction* a : menu->actions()) {
                        if (a->text() == QStringLiteral("&Slett")) {
                            erase = a;
                        }
                    }
                    ExpectNoEnglish(MenuTexts(menu), "the file list's menu");
                    SavePicture(menu, QStringLiteral("open-menu"));
                },
                [&] { emit list->customContextMenuRequested(list->visualRect(game).center()); });
            // Inside the step, an ASSERT ends only this lambda; Answer then closes the dialog, and
            // the outer expectations report what is missing.
            ASSERT_NE(erase, nullptr) << "the menu has no «&Slett»";
            ASSERT_TRUE(erase->isEnabled());
            EXPECT_TRUE(Answer<QMessageBox>(
                [&](QMessageBox* box) {
                    // The title and the text are joined with '|' so that one comparison checks
                    // both.
                    deleteQuestion = box->windowTitle() + QLatin1Char('|') + box->text();
                    ExpectNoEnglish(Texts(box), "the question before deleting");
                    SavePicture(box, QStringLiteral("open-delete"));
                    box->button(QMessageBox::No)->click();
                },
                [&] { erase->trigger(); }));

            name->setText(QStringLiteral("Tora.kvd"));
            // Accepting the existing name closes the dialog, and AskOpenFile returns the chosen
            // path.
            AcceptButton(dialog)->click();
        },
        [&] { chosen = arkiv.AskOpenFile(); });
    EXPECT_TRUE(opened) << "no file dialog opened";
    EXPECT_EQ(notFound,
              QStringLiteral("Borte.kvd\nFant ikke filen.\nSjekk at filnavnet er skrevet riktig."));
    EXPECT_EQ(deleteQuestion, QStringLiteral("Slett|Er du sikker på at du vil slette «Tora.kvd»?"));
    EXPECT_TRUE(QFile::exists(root_ + QStringLiteral("Tora.kvd")));
    EXPECT_EQ(chosen, root_ + QStringLiteral("Tora.kvd"));
}

TEST_F(QtTexts, MessageBoxAndButtonBoxButtons) {
    // The box asks for four standard buttons, so one look covers the Yes, No, OK and Cancel texts.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Valdrask"),
                    QStringLiteral("Vil du lagre spillet?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // The box is shown so its buttons are created and laid out before they are read and grabbed.
    box.show();
    QStringList buttons;
    for (QAbstractButton* b : box.buttons()) {
        buttons << b->text();
    }
    ExpectNoEnglish(Texts(&box), "a message box");
    for (const char* expected : {"&Ja", "&Nei", "OK", "Avbryt"}) {
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(expected))) << expected;
    }
    SavePicture(&box, QStringLiteral("messagebox"));

    // Nine standard buttons are placed in one row, so all their texts can be checked in one pass.
    QDialogButtonBox row(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                         QDialogButtonBox::Open | QDialogButtonBox::Close | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Retry | QDialogButtonBox::Ignore);
    row.show();
    ExpectNoEnglish(Texts(&row), "a button box");
    // A button box's Save has no mnemonic ("Lagre"), unlike the file dialog's "&Lagre".
    EXPECT_EQ(row.button(QDialogButtonBox::Save)->text(), QStringLiteral("Lagre"));
    EXPECT_EQ(row.button(QDialogButtonBox::Close)->text(), QStringLiteral("Lukk"));
    SavePicture(&row, QStringLiteral("buttonbox"));
}

TEST_F(QtTexts, TheEncyclopediaMenus) {
    TBrowser browser;
    browser.resize(400, 150);
    browser.setHtml(QStringLiteral("<p><a href=\"jakt.htm\">Jakt og fangst</a></p>") +
                    QStringLiteral("<p>Vikingene jaktet på elg og hjort.</p>").repeated(20));
    browser.show();
    // Everything is selected so that the copy entry is present in the menu.
    browser.selectAll();
    // The rectangle of a cursor at the start of the document sits at the link's first letter. Four
    // pixels to the right is inside the link, so the menu offers to copy the link's address.
    const QPoint onLink =
        browser.cursorRect(QTextCursor(browser.document())).center() + QPoint(4, 0);
    // The caller owns the returned menu; the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(browser.createStandardContextMenu(onLink));
    const QStringList texts = MenuTexts(menu.get());
    ExpectNoEnglish(texts, "the encyclopedia's menu");
    for (const char* expected : {"&Kopier", "Kopier &lenkeadresse", "Merk alt"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << texts.join(u'|').toStdString();
    }
    // The menu is never shown, so it is given its proper size before being grabbed.
    menu->adjustSize();
    SavePicture(menu.get(), QStringLiteral("encyclopedia-menu"));

    // The scroll bar's own menu.
    QScrollBar* bar = browser.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QStringList barTexts;
    EXPECT_TRUE(Answer<QMenu>(
        [&](QMenu* popup) {
            barTexts = MenuTexts(popup);
            SavePicture(popup, QStringLiteral("scrollbar-menu"));
        },
        [&] {
            // The event carries both a local point and a global point. The scroll bar opens its
            // menu from its own contextMenuEvent, and Answer catches that popup.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 20),
                                    bar->mapToGlobal(QPoint(2, 20)));
            // sendEvent delivers the event at once, so the menu's event loop runs inside this call
            // while Answer's timer polls for it.
            QApplication::sendEvent(bar, &event);
        }));
    EXPECT_TRUE(barTexts.contains(QStringLiteral("Rull hit"))) << barTexts.join(u'|').toStdString();
    ExpectNoEnglish(barTexts, "the scroll bar's menu");
}

TEST_F(QtTexts, TextFieldMenus) {
    QLineEdit name(QStringLiteral("Tora"));
    name.show();
    // The caller owns the returned menu, and the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(name.createStandardContextMenu());
    const QStringList texts = MenuTexts(menu.get());
    ExpectNoEnglish(texts, "a text field's menu");
    for (const char* expected :
         {"&Angre", "&Gjør om", "Klipp &ut", "&Kopier", "&Lim inn", "Slett", "Merk alt"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << texts.join(u'|').toStdString();
    }
    menu->adjustSize();
    SavePicture(menu.get(), QStringLiteral("textfield-menu"));

    // A read-only text (the score window, the events' window).
    QPlainTextEdit memo(QStringLiteral("Tora fikk 120 poeng."));
    // In read-only mode, the editing entries are left out of the menu, so only "Merk alt" is
    // expected.
    memo.setReadOnly(true);
    memo.show();
    std::unique_ptr<QMenu> memoMenu(memo.createStandardContextMenu());
    const QStringList memoTexts = MenuTexts(memoMenu.get());
    ExpectNoEnglish(memoTexts, "a read-only text's menu");
    EXPECT_TRUE(memoTexts.contains(QStringLiteral("Merk alt")));
}
