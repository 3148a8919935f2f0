#include "browser/browser.h"

#include "platform/paths.h"

#include <QFile>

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
