// SPDX-License-Identifier: GPL-3.0-or-later
// The network wait dialog: one line of text while the player waits for another player's
// answer, and a button to give up waiting. It never blocks the market window.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TINetMsgDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TINetMsgDlg(QWidget* parent = nullptr);

    // Shows the text and returns at once.
    void ShowText(const QString& text);
    // Hides the dialog, then gives up through OnCancel.
    void CancelBtnClick();

    QLabel* Panel1;
    QPushButton* CancelBtn;

    // Called only by the cancel button; empty after creation.
    std::function<void(TINetMsgDlg*)> OnCancel;
    // Called whenever the dialog hides, whatever hid it.
    std::function<void(TINetMsgDlg*)> OnHide;

  protected:
    void hideEvent(QHideEvent* event) override;
    void reject() override;
};
