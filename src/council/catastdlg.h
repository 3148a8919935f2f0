// SPDX-License-Identifier: GPL-3.0-or-later
// The event window "Hva hendte nå?": the picture, title and story of an event that happened.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCatastNode;

class TCatastDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TCatastDlg(QWidget* parent = nullptr);

    // Fills the window from the event: picture from the picture folder, title and story.
    void Fill(const TCatastNode& event);

    QLabel* Rubrik;
    QLabel* Image;
    QPlainTextEdit* Memo;
    QPushButton* Button1;

  private:
    // Shows the event's picture at the game's present scale.
    void ShowPicture();

    QString picture_;
};

// Shows the event in a window of its own and plays its sound (channel 1, when the file
// exists); returns when the player has closed it. The answer to ApplyPendingEvent's `show`.
void ShowCatastEvent(QWidget* parent, const TCatastNode& event);
