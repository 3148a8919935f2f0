// SPDX-License-Identifier: GPL-3.0-or-later
// The reminder before a season change: what the chieftain must still do.
#pragma once

#include <QDialog>

class QLabel;
class TCustomImage;

class TSeasDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TSeasDlg(QWidget* parent = nullptr);
    // The missing tasks in order; the second may be empty.
    void SetTasks(const QString& first, const QString& second);

    QLabel* L1;
    QLabel* L2;
    TCustomImage* Image;
};
