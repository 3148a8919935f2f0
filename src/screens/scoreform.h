// SPDX-License-Identifier: GPL-3.0-or-later
// "Topplistan": the deposed chieftain's score and the ten most successful chieftains.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class TVillage;

class TScoreForm : public QDialog {
    Q_OBJECT
  public:
    explicit TScoreForm(QWidget* parent = nullptr);

    // Records the chieftain (Settings().ChieftainName) with the village's score in the score
    // file and fills the window; returns whether the chieftain entered the list.
    bool Prepare(const TVillage& village);
    // Prepare, then show modally.
    void ShowScore(const TVillage& village);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* Memo1;
};
