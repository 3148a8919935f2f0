// SPDX-License-Identifier: GPL-3.0-or-later
// The market choice: the player picks one of the configured markets before the visit.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TMarketDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TMarketDlg(QWidget* parent = nullptr);

    void SetMarkets(const QStringList& names);
    // The chosen market's index, or -1.
    int ChosenIndex() const;

    void OkBtnClick();
    void CancelBtnClick();

    QLabel* Label2;
    QListWidget* MarketLB;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};
