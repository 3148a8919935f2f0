// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/browserloadform.h"

// A frameless tool window that stays on top, so it floats over the browser window as a notice
// while the first page loads.
TBrowserLoadForm::TBrowserLoadForm(QWidget* parent)
    : QLabel(QStringLiteral("Laster Web browser. Dette kan ta litt tid så vær tålmodig."), parent,
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFixedSize(320, 80);
    setStyleSheet(QStringLiteral(
        "background: #f3e8d0; color: #3b2414; border: 2px solid #8a5a2b; font-weight: bold;"));
}

// A click anywhere on the notice closes it early.
void TBrowserLoadForm::mousePressEvent(QMouseEvent*) {
    close();
}
