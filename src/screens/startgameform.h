// SPDX-License-Identifier: GPL-3.0-or-later
// The first question of the program: a new game, a saved game, or leave.
#pragma once

#include <QDialog>

class QPushButton;

class TStartGameForm : public QDialog {
    Q_OBJECT
  public:
    explicit TStartGameForm(QWidget* parent = nullptr);

    static constexpr int kNewGame = 101;
    static constexpr int kOpenGame = 102;
    static constexpr int kLeave = 103;

    QPushButton* BtnNew;
    QPushButton* BtnOpen;
    QPushButton* BtnLeave;
};
