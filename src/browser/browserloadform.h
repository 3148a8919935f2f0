// SPDX-License-Identifier: GPL-3.0-or-later
// The small panel that asks the player to wait while the encyclopedia opens the first time.
#pragma once

#include <QLabel>

class TBrowserLoadForm : public QLabel {
    Q_OBJECT
  public:
    explicit TBrowserLoadForm(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
