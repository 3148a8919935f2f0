// The game's entry: settings first, then the main window and the event loop.
#include "mainwindow/mainform.h"
#include "settings/settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));
    QApplication::setApplicationDisplayName(QStringLiteral("Valdrask"));
    StartSettings(QApplication::applicationDirPath());

    TMainForm mainForm;
    mainForm.showFullScreen();
    return QApplication::exec();
}
