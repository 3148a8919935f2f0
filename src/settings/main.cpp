// The game's entry: settings first, then the windows created at start and the event loop.
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

namespace {

// The fonts the windows are designed in, mapped onto the free fonts installed with the game.
void SubstituteFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));
    QApplication::setApplicationDisplayName(QStringLiteral("Valdrask"));
    SubstituteFonts();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    StartSettings(QApplication::applicationDirPath());

    TMainForm mainForm;
    // The council, decisions, events, work division, slaughter, market and encyclopedia; the
    // main window owns them and frees its tokens through them when it closes.
    new TGameScreens(mainForm);
    // Full screen even where no window manager grants it.
    mainForm.setGeometry(mainForm.screen()->geometry());
    mainForm.showFullScreen();
    // The introduction begins once the window is on screen.
    QMetaObject::invokeMethod(&mainForm, &TMainForm::Start, Qt::QueuedConnection);
    // The other windows of the start are made once the first frame is on its way.
    QMetaObject::invokeMethod(&mainForm, &TMainForm::CreateStartWindows, Qt::QueuedConnection);
    return QApplication::exec();
}
