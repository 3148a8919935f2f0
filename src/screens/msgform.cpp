// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/msgform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The minimum width makes a long message wrap into lines instead of giving a tall, narrow window.
// OK is the default button, so Enter also accepts.
TMsgForm::TMsgForm(QWidget* parent) : QDialog(parent), Text(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Beskjed"));
    Text->setWordWrap(true);
    Text->setMinimumWidth(280);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// Only the label changes; the layout sizes the window when it is next shown.
void TMsgForm::SetText(const QString& text) {
    Text->setText(text);
}
