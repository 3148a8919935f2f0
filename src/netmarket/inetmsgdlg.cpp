// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/inetmsgdlg.h"

#include <QLabel>
#include <QPushButton>

// These flags give a title bar with only the system menu and close button, and keep the dialog
// above other windows so the waiting text stays in sight over the market window.
TINetMsgDlg::TINetMsgDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Internet"));
    setFixedSize(427, 64);
    // Not modal, so the market window keeps taking input while the player waits for an answer.
    setModal(false);

    Panel1 = new QLabel(this);
    Panel1->setGeometry(5, 4, 417, 29);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);

    CancelBtn = new QPushButton(QStringLiteral("Avbryt"), this);
    CancelBtn->setGeometry(347, 37, 75, 24);
    connect(CancelBtn, &QPushButton::clicked, this, &TINetMsgDlg::CancelBtnClick);
}

void TINetMsgDlg::ShowText(const QString& text) {
    Panel1->setText(text);
    show();
    raise();
}

// When the dialog is visible, hide() delivers the hide event at once, so OnHide runs before
// OnCancel; OnCancel is skipped when nothing has been set.
void TINetMsgDlg::CancelBtnClick() {
    hide();
    if (OnCancel) {
        OnCancel(this);
    }
}

void TINetMsgDlg::reject() {
    // Escape and the window's close button give up waiting, like the cancel button.
    CancelBtnClick();
}

// The base handler runs first. OnHide then follows every hide, whether it comes from the cancel
// button, Escape, the close button or a hide() from other code.
void TINetMsgDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (OnHide) {
        OnHide(this);
    }
}
