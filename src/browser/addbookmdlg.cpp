// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/addbookmdlg.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

TAddBookmDlg::TAddBookmDlg(QWidget* parent)
    : QDialog(parent), TitleEdit(new QLineEdit(this)), UrlEdit(new QLineEdit(this)),
      SectionLB(new QListWidget(this)), Memo(new QPlainTextEdit(this)) {
    // The dialog has a fixed size and no layout: every label, field and button is placed by hand
    // in pixels, so moving one means checking the others.
    setFixedSize(420, 330);
    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
    };
    label(QStringLiteral("Ny side:"), 12, 12);
    TitleEdit->setGeometry(90, 8, 318, 24);
    label(QStringLiteral("URL:"), 12, 44);
    UrlEdit->setGeometry(90, 40, 318, 24);
    label(QStringLiteral("Sider:"), 12, 76);
    SectionLB->setGeometry(12, 96, 160, 186);
    label(QStringLiteral("Beskrivelse:"), 184, 76);
    Memo->setGeometry(184, 96, 224, 186);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(232, 292, 84, 28);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setGeometry(324, 292, 84, 28);
    connect(ok, &QPushButton::clicked, this, &TAddBookmDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TAddBookmDlg::reject);

    DeleteAction = new QAction(QStringLiteral("Ta bort rubrik"), this);
    DeleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    NewAction = new QAction(QStringLiteral("Ny rubrik"), this);
    NewAction->setShortcut(QKeySequence(Qt::Key_Insert));
    UpAction = new QAction(QStringLiteral("Flytta upp"), this);
    UpAction->setShortcut(QKeySequence(Qt::Key_Minus));
    DownAction = new QAction(QStringLiteral("Flytta ned"), this);
    DownAction->setShortcuts({QKeySequence(Qt::Key_Equal), QKeySequence(Qt::Key_Plus)});
    // With Qt::WidgetShortcut the Delete, Insert, minus, equal and plus keys act only while the
    // list has focus; in the text fields the same keys type as usual.
    for (QAction* a : {DeleteAction, NewAction, UpAction, DownAction}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        SectionLB->addAction(a);
    }
    connect(DeleteAction, &QAction::triggered, this, &TAddBookmDlg::DeleteEntry);
    connect(NewAction, &QAction::triggered, this, &TAddBookmDlg::NewEntry);
    connect(UpAction, &QAction::triggered, this, &TAddBookmDlg::MoveEntryUp);
    connect(DownAction, &QAction::triggered, this, &TAddBookmDlg::MoveEntryDown);

    SectionLB->setContextMenuPolicy(Qt::CustomContextMenu);
    // UpdateMenu runs first, so the menu's enabled items match the list's focus and current_ at
    // the moment it opens.
    connect(SectionLB, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateMenu();
        QMenu menu(this);
        menu.addAction(DeleteAction);
        menu.addAction(NewAction);
        menu.addSeparator();
        menu.addAction(UpAction);
        menu.addAction(DownAction);
        menu.exec(SectionLB->viewport()->mapToGlobal(at));
    });
    // The player picked another entry: the fields go into the one left, then show the new
    // one. Rows that change because an entry is taken out or moved are not the player's
    // choice; those operations block this signal and select the entry themselves.
    connect(SectionLB, &QListWidget::currentRowChanged, this, [this](int row) {
        // Signals fired while the list widget and entries_ differ in length are ignored, because a
        // row could then name the wrong entry; a row equal to current_ is already shown.
        if (row >= 0 && row < entries_.size() && row != current_ &&
            SectionLB->count() == entries_.size()) {
            // Stores before current_ changes, while current_ still names the entry whose text the
            // fields hold.
            StoreFields();
            current_ = row;
            TitleEdit->setText(entries_[row].Title);
            UrlEdit->setText(entries_[row].Url);
            Memo->setPlainText(entries_[row].Description);
        }
    });
    // Leaving a field stores it into the current entry.
    for (QWidget* field : {static_cast<QWidget*>(TitleEdit), static_cast<QWidget*>(UrlEdit),
                           static_cast<QWidget*>(Memo)}) {
        // The filter stores an entry when one of its fields loses focus and refreshes the actions
        // before the list handles a key.
        field->installEventFilter(this);
    }
    SectionLB->installEventFilter(this);
}

bool TAddBookmDlg::eventFilter(QObject* watched, QEvent* event) {
    // The list holds no entry text, so its losing focus stores nothing.
    if (event->type() == QEvent::FocusOut && watched != SectionLB) {
        StoreFields();
    }
    // ShortcutOverride arrives before the shortcut is matched, so an action disabled here does not
    // fire for that key.
    if (event->type() == QEvent::ShortcutOverride && watched == SectionLB) {
        UpdateMenu(); // the keys follow the same rules as the menu
    }
    return QDialog::eventFilter(watched, event);
}

int TAddBookmDlg::Execute(const QString& fileName, const QString& title, const QString& url,
                          const QString& description) {
    fileName_ = fileName;
    SectionLB->clear();
    // lines_ holds the whole page and format_ its encoding and line ends, so Save can rewrite only
    // the bookmark block and keep the rest of the file as it was read.
    lines_ = ReadPageLines(fileName, &format_);
    entries_ = ReadBookmarks(lines_);
    for (const TBookmark& e : entries_) {
        SectionLB->addItem(e.Title);
    }
    // The new entry goes last and is selected. With three bookmarks on the page it becomes index
    // 3.
    entries_.append({title, url, description});
    SectionLB->addItem(title);
    current_ = -1;
    Select(static_cast<int>(entries_.size()) - 1);
    // An empty URL means an own note rather than a bookmark.
    setWindowTitle(url.isEmpty() ? QStringLiteral("Legg til egen tekst")
                                 : QStringLiteral("Legg til bokmerke"));
    return exec();
}

void TAddBookmDlg::Select(int index) {
    current_ = index;
    // The blocker keeps setCurrentRow from reaching the row handler, so the fields are loaded here
    // and not stored into another entry first.
    const QSignalBlocker block(SectionLB);
    SectionLB->setCurrentRow(index);
    if (index >= 0 && index < entries_.size()) {
        TitleEdit->setText(entries_[index].Title);
        UrlEdit->setText(entries_[index].Url);
        Memo->setPlainText(entries_[index].Description);
    } else {
        // No entry left: the fields show none, so nothing typed there looks kept.
        TitleEdit->clear();
        UrlEdit->clear();
        Memo->clear();
    }
}

void TAddBookmDlg::StoreFields() {
    // current_ is -1 once every entry has been deleted, and then there is nothing to store.
    if (current_ < 0 || current_ >= entries_.size()) {
        return;
    }
    TBookmark& e = entries_[current_];
    e.Title = TitleEdit->text();
    e.Url = UrlEdit->text();
    e.Description = Memo->toPlainText();
    // The list label follows the edited title.
    if (QListWidgetItem* item = SectionLB->item(current_)) {
        item->setText(e.Title);
    }
}

void TAddBookmDlg::NewEntry() {
    // Stores the current entry before the fields are reloaded, so text typed into them is kept.
    StoreFields();
    entries_.append({QStringLiteral("Ny tekst"), QString(), QString()});
    SectionLB->addItem(QStringLiteral("Ny tekst"));
    Select(static_cast<int>(entries_.size()) - 1);
    TitleEdit->setFocus();
}

void TAddBookmDlg::DeleteEntry() {
    if (entries_.isEmpty() || current_ < 0) {
        return;
    }
    // The entry goes from both lists before anything is selected: taking the list's item
    // moves its current row, and the fields (the deleted entry's) must not be stored into
    // the entry that moves up.
    const int removed = current_;
    // current_ is -1 until Select runs, so a focus-out in between stores nothing.
    current_ = -1;
    entries_.removeAt(removed);
    {
        const QSignalBlocker block(SectionLB);
        delete SectionLB->takeItem(removed);
    }
    // This selects the entry that moved into the deleted one's place, or the new last one.
    // Deleting index 2 of three entries selects index 1. Deleting the only entry gives Select(-1),
    // which clears the fields.
    Select(std::min(removed, static_cast<int>(entries_.size()) - 1));
}

void TAddBookmDlg::MoveEntryUp() {
    if (current_ <= 0) {
        return;
    }
    StoreFields();
    // Only entries_ is reordered; the two list rows keep their places and are relabelled. Select
    // then follows the moved entry from 2 to 1.
    entries_.swapItemsAt(current_, current_ - 1);
    SectionLB->item(current_)->setText(entries_[current_].Title);
    SectionLB->item(current_ - 1)->setText(entries_[current_ - 1].Title);
    Select(current_ - 1);
}

void TAddBookmDlg::MoveEntryDown() {
    if (current_ < 0 || current_ >= entries_.size() - 1) {
        return;
    }
    StoreFields();
    entries_.swapItemsAt(current_, current_ + 1);
    SectionLB->item(current_)->setText(entries_[current_].Title);
    SectionLB->item(current_ + 1)->setText(entries_[current_ + 1].Title);
    Select(current_ + 1);
}

void TAddBookmDlg::UpdateMenu() {
    const bool listFocused = SectionLB->hasFocus();
    // Every action is disabled unless the list has focus. New also needs a current row, and Delete
    // needs New's conditions plus at least one entry.
    NewAction->setEnabled(listFocused && SectionLB->currentRow() >= 0);
    DeleteAction->setEnabled(NewAction->isEnabled() && !entries_.isEmpty());
    UpAction->setEnabled(listFocused && current_ > 0);
    DownAction->setEnabled(listFocused && current_ >= 0 && current_ < entries_.size() - 1);
}

void TAddBookmDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After exec shows the dialog, the title field takes focus so a title can be typed at once.
    TitleEdit->setFocus();
}

void TAddBookmDlg::accept() {
    // A field that still has focus has not stored its text yet, so the text is stored here before
    // the title check.
    StoreFields();
    // An entry needs a title; with every entry deleted there is none to ask for.
    if (current_ >= 0 && TitleEdit->text().isEmpty()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Du har ikke skrevet tittel."));
        return;
    }
    QDialog::accept();
}

void TAddBookmDlg::done(int result) {
    if (result == QDialog::Accepted) {
        // Only an accepted dialog writes the page. accept returns early when the title is empty,
        // so done is not reached then.
        Save();
    }
    QDialog::done(result);
}

void TAddBookmDlg::Save() {
    bool missing = false;
    // missing is true when no paired begin and end markers were found; WriteBookmarks then adds a
    // fresh block and keeps every existing line.
    const QStringList lines = WriteBookmarks(lines_, entries_, &missing);
    if (missing) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral(
                "ADVARSEL: Bokmerkefilen er redigert av andre programmer enn valdrask.."));
    }
    if (!WritePageLines(fileName_, lines, format_)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Kan ikke lagre bokmerkene i %1.").arg(fileName_));
    }
}
