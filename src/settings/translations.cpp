// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

bool InstallTranslations() {
    // Owned by the application, so it lives exactly as long as the texts it translates.
    static QPointer<QTranslator> installed;
    if (installed) {
        return true;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/translations/qt_nb.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
