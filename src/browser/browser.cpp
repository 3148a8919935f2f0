#include "browser/browser.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

TBrowser::TBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Pages open inside the game; nothing is handed to programs outside it.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QVariant TBrowser::loadResource(int type, const QUrl& name) {
    if (name.isLocalFile()) {
        const QString path = ResolvePath(name.toLocalFile());
        if (path != name.toLocalFile() && QFile::exists(path)) {
            QUrl resolved = QUrl::fromLocalFile(path);
            resolved.setFragment(name.fragment());
            return QTextBrowser::loadResource(type, resolved);
        }
    }
    return QTextBrowser::loadResource(type, name);
}

void TBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(Redirected(name), type);
}

QUrl TBrowser::Redirected(const QUrl& link) const {
    // A link as written in a page is relative to the page shown.
    const QUrl name = link.isRelative() && source().isLocalFile() ? source().resolved(link) : link;
    if (!name.isLocalFile() || FallbackFolder.isEmpty() ||
        QFile::exists(ResolvePath(name.toLocalFile()))) {
        return link;
    }
    const QString fallback = ResolvePath(FallbackFolder + QFileInfo(name.toLocalFile()).fileName());
    if (!QFileInfo(fallback).isFile()) {
        return link;
    }
    QUrl url = QUrl::fromLocalFile(fallback);
    url.setFragment(name.fragment());
    return url;
}
