// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/personalpage.h"

#include "browser/bookmarkfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Only upper-case ASCII letters are listed, because PersonalPageName upper-cases ASCII before
// looking a character up; å, ä and ö are listed in both cases.
const QString kAllowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅåÄäÖö");

} // namespace

QString PersonalPageName(const QString& chieftainName) {
    // Eight UTF-16 units. For "Bjørn Åsmund": ø and the space are not in kAllowed, giving
    // "Bj_rn_Ås".
    QString name = chieftainName.left(8);
    for (QChar& c : name) {
        // Only ASCII letters change case here, so å, ä and ö pass in either case.
        const QChar upper = c.unicode() < 128 ? c.toUpper() : c;
        if (!kAllowed.contains(upper)) {
            c = QLatin1Char('_');
        }
    }
    return name;
}

QString PersonalPageTitle(const QString& chieftainName) {
    // "Olav" gives "Olavs vikingasida", "Magnus" keeps its name as is; an empty name gives "s
    // vikingasida".
    const bool endsInS =
        !chieftainName.isEmpty() && chieftainName.right(1).toLower() == QLatin1String("s");
    return chieftainName + (endsInS ? QString() : QStringLiteral("s")) +
           QStringLiteral(" vikingasida");
}

bool CreatePersonalPage(const QString& templateFile, const QString& pageFile,
                        const QString& chieftainName) {
    QFile source(templateFile);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    // A failure here is not checked on its own; it shows up as the open below failing.
    QDir().mkpath(QFileInfo(pageFile).path());
    // QSaveFile replaces an existing page only on commit, so a failed copy leaves the old page as
    // it was.
    QSaveFile target(pageFile);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    target.write(source.readAll());
    if (!target.commit()) {
        return false;
    }
    // The title is set after the copy is committed, because SetSectionText reads the page back
    // from the file.
    return SetSectionText(pageFile, QStringLiteral("NAME"), PersonalPageTitle(chieftainName));
}
