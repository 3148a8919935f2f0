// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/marketdlg.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace {

QFont ArialBold(int pixels) {
    // Pixel sizes keep the text the same height whatever the screen's DPI, matching the fixed
    // geometry below.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

// The label, list and buttons are children of the dialog and go with it. Every geometry is fixed
// in pixels for the 235 by 197 dialog.
TMarketDlg::TMarketDlg(QWidget* parent)
    : QDialog(parent),
      Label2(new QLabel(QStringLiteral("Velg hvilket marked du vil reise til."), this)),
      MarketLB(new QListWidget(this)), OkBtn(new QPushButton(QStringLiteral("Ok"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Avbryt"), this)) {
    setWindowTitle(QStringLiteral("Velg marked"));
    setFixedSize(235, 197);
    Label2->setFont(ArialBold(13));
    Label2->setWordWrap(true);
    Label2->setGeometry(8, 6, 219, 34);
    MarketLB->setFont(ArialBold(16));
    MarketLB->setGeometry(8, 44, 219, 110);
    OkBtn->setGeometry(24, 162, 85, 25);
    CancelBtn->setGeometry(126, 162, 85, 25);
    // Enter in the dialog presses OK, which goes through the same check for a choice.
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &TMarketDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMarketDlg::CancelBtnClick);
    // A double-click also goes through OkBtnClick, and by then the clicked row is selected.
    connect(MarketLB, &QListWidget::itemDoubleClicked, this, &TMarketDlg::OkBtnClick);
}

void TMarketDlg::SetMarkets(const QStringList& names) {
    // Rows are rebuilt in the order of `names`, so a row's index is the index into the list the
    // caller passed; Run relies on this.
    MarketLB->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, MarketLB);
        item->setSizeHint(QSize(0, 19));
    }
}

int TMarketDlg::ChosenIndex() const {
    const QListWidgetItem* item = MarketLB->currentItem();
    // A current item can exist without being selected, for instance after the selection was
    // cleared, so both are required before a row counts.
    return item != nullptr && item->isSelected() ? MarketLB->row(item) : -1;
}

void TMarketDlg::OkBtnClick() {
    // Without a choice the dialog stays open with a notice instead of closing.
    if (ChosenIndex() < 0) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Du har ikke valgt noe marked."));
        return;
    }
    accept();
}

void TMarketDlg::CancelBtnClick() {
    reject();
}
