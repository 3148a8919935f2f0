// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/browser.h"

#include "controls/gamepicture.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TBrowser::TBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Pages open inside the game; nothing is handed to programs outside it.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

void TBrowser::SetEncyclopediaFolder(const QString& folder) {
    encyclopedia_ = IncludeTrailingBackslash(QDir::cleanPath(folder));
}

QUrl TBrowser::Located(const QUrl& name) const {
    if (!name.isLocalFile()) {
        return name;
    }
    const QString written = QDir::cleanPath(name.toLocalFile());
    QString path = ResolvePath(written);
    if (!QFile::exists(path) && !encyclopedia_.isEmpty()) {
        // "…/Html/farm.htm" that is not there: the rest after the folder's own name, taken in
        // the encyclopedia's folder.
        const QString folderName = QDir(encyclopedia_).dirName();
        const qsizetype at = written.lastIndexOf(QLatin1Char('/') + folderName + QLatin1Char('/'),
                                                 -1, Qt::CaseInsensitive);
        if (at >= 0 && !written.startsWith(encyclopedia_)) {
            const QString inside =
                ResolvePath(encyclopedia_ + written.mid(at + folderName.size() + 2));
            if (QFile::exists(inside)) {
                path = inside;
            }
        }
    }
    if (path == name.toLocalFile() || !QFile::exists(path)) {
        return name;
    }
    QUrl located = QUrl::fromLocalFile(path);
    located.setFragment(name.fragment());
    return located;
}

void TBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // Links arrive as written in the page; they are made whole against the page shown, so the
    // page's own address (its history entry, a bookmark of it) is the file actually shown.
    const QUrl whole = name.isRelative() && source().isValid() ? source().resolved(name) : name;
    QTextBrowser::doSetSource(Located(whole), type);
}

QVariant TBrowser::loadResource(int type, const QUrl& name) {
    const QUrl located = Located(name);
    // At a scale other than 1 a picture of the encyclopedia is drawn from its document at the
    // resolution it is shown; the page lays it out at its logical size.
    if (type == QTextDocument::ImageResource && located.isLocalFile() && !encyclopedia_.isEmpty()) {
        const QImage sharp = DrawPictureDocument(located.toLocalFile(), encyclopedia_);
        if (!sharp.isNull()) {
            return sharp;
        }
    }
    return QTextBrowser::loadResource(type, located);
}
