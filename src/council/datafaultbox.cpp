// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/datafaultbox.h"

#include "council/datafile.h"

#include <QMessageBox>
#include <QPointer>

void ShowDataFaultsInMessageBoxes(QWidget* parent) {
    // The pointer is guarded, so a fault reported after the parent is gone gets a message box with
    // no parent rather than a dangling one.
    QPointer<QWidget> owner(parent);
    SetDataFaultHandler([owner](const QString& message) {
        QMessageBox::warning(owner.data(), QStringLiteral("Valdrask"), message);
    });
}
