// SPDX-License-Identifier: GPL-3.0-or-later
// The bookmark editor: adds a bookmark or an own note to the personal page, and lets the
// player edit, delete and reorder the page's entries before saving them.
#pragma once

#include "browser/bookmarkfile.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QAction;

class TAddBookmDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAddBookmDlg(QWidget* parent = nullptr);

    // Reads the page, appends the new entry, shows the editor modally and, on OK, writes the
    // page back. Returns the dialog's result.
    int Execute(const QString& fileName, const QString& title, const QString& url,
                const QString& description);

    // The entries as they stand in the editor (for tests and the caller).
    const QList<TBookmark>& Entries() const { return entries_; }
    int CurrentIndex() const { return current_; }

    void NewEntry();      // "Ny rubrik"
    void DeleteEntry();   // "Ta bort rubrik"
    void MoveEntryUp();   // "Flytta upp"
    void MoveEntryDown(); // "Flytta ned"

    void accept() override;
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Select(int index);
    void StoreFields();
    void UpdateMenu();
    void Save();

    QLineEdit* TitleEdit;
    QLineEdit* UrlEdit;
    QListWidget* SectionLB;
    QPlainTextEdit* Memo;
    QAction* DeleteAction;
    QAction* NewAction;
    QAction* UpAction;
    QAction* DownAction;

    QString fileName_;
    QStringList lines_;
    TPageFormat format_;
    QList<TBookmark> entries_;
    int current_ = -1;
};
