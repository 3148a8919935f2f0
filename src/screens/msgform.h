// SPDX-License-Identifier: GPL-3.0-or-later
// A plain message window: one text and "OK".
#pragma once

#include <QDialog>

class QLabel;

class TMsgForm : public QDialog {
    Q_OBJECT
  public:
    explicit TMsgForm(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QLabel* Text;
};
