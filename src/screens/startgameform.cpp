// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/startgameform.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each button closes the dialog with its own result code, so exec() returns kNewGame, kOpenGame or
// kLeave. Auto-default is off so that a focused button does not take over Enter from the default
// button.
QPushButton* ResultButton(QDialog* dialog, const QString& caption, int result) {
    auto* button = new QPushButton(caption, dialog);
    button->setMinimumSize(180, 34);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog, result] { dialog->done(result); });
    return button;
}

} // namespace

// The customize hint without a close-button hint leaves the title bar with no close button, so the
// dialog ends only through one of the three buttons.
TStartGameForm::TStartGameForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      BtnNew(ResultButton(this, QStringLiteral("Nytt spill"), kNewGame)),
      BtnOpen(ResultButton(this, QStringLiteral("Hent lagret spill"), kOpenGame)),
      BtnLeave(ResultButton(this, QStringLiteral("Avslutt"), kLeave)) {
    setWindowTitle(QStringLiteral("Valdrask"));
    BtnNew->setDefault(true);
    QFont font = BtnNew->font();
    font.setPixelSize(15);
    font.setBold(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    for (QPushButton* button : {BtnNew, BtnOpen, BtnLeave}) {
        button->setFont(font);
        layout->addWidget(button);
    }
    // The fixed-size constraint sizes the dialog to its buttons and keeps the player from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
