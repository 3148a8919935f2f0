// SPDX-License-Identifier: GPL-3.0-or-later
// The game's entry: settings first, then the windows created at start and the event loop.
#include "controls/gamefonts.h"
#include "controls/windowmode.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/errors.h"
#include "platform/memory.h"
#include "settings/settings.h"
#include "settings/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// An error that reaches the event loop is shown in a message box and the game goes on, as
// every window of the game expects; nothing is thrown through Qt itself.
class TApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const EError& e) {
            QMessageBox::warning(activeWindow(), QStringLiteral("Valdrask"), e.Message());
        } catch (const std::exception& e) {
            QMessageBox::warning(activeWindow(), QStringLiteral("Valdrask"),
                                 QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

// The command line: --help and --version print and end the program; otherwise the saved game
// to open at once, if one is named.
QString ParseCommandLine(const QCoreApplication& app) {
    QCoreApplication::setApplicationVersion(QStringLiteral(VALDRASK_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Valdrask: en vikinglandsby i 852."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("spill"),
                                 QStringLiteral("Et lagret spill (.kvd) som åpnes med en gang."),
                                 QStringLiteral("[spill]"));
    parser.process(app);
    return parser.positionalArguments().value(0);
}

// The monotonic clock in nanoseconds, the same clock in every process of the machine.
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The rest of the start, once the opening picture is on the screen: the window's icon, the
// screens (made one part per turn of the event loop, so a click never waits long), the
// dialogs of the start and the saved game named on the command line.
void FinishStart(TMainForm& mainForm, const QString& savedGame, bool reportTimes) {
    // The icon theme is looked up only now: nothing needs it for the first frame.
    QIcon builtIn(QStringLiteral(":/icons/valdrask-32.png"));
    builtIn.addFile(QStringLiteral(":/icons/valdrask-256.png"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("valdrask"), builtIn));
    // The council, decisions, events, work division, slaughter, market and encyclopedia; the
    // main window owns them and frees its tokens through them when it closes.
    auto* screens = new TGameScreens(mainForm, TGameScreens::TBuild::OnDemand);
    mainForm.CreateStartWindows();
    if (!savedGame.isEmpty()) {
        // Queued: after the sound device the main window opens in its turn, so the opened
        // game's season sounds are heard.
        QMetaObject::invokeMethod(
            &mainForm, [&mainForm, savedGame] { mainForm.OpenGame(savedGame); },
            Qt::QueuedConnection);
    }
    auto* builder = new QTimer(screens);
    QObject::connect(builder, &QTimer::timeout, screens, [screens, builder, reportTimes] {
        if (!screens->BuildNext()) {
            builder->deleteLater();
            if (reportTimes) {
                std::printf("ready %lld\n", MonotonicNs());
                std::fflush(stdout);
                QCoreApplication::quit();
            }
        }
    });
    builder->start(0);
}

} // namespace

int main(int argc, char* argv[]) {
    ReturnFreedPicturesPromptly();
    // --help and --version answer without a screen to show windows on.
    for (int i = 1; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--help" || option == "-h" || option == "--version" || option == "-v") {
            const QCoreApplication core(argc, argv);
            ParseCommandLine(core);
        }
    }
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdrask"));
    QApplication::setApplicationDisplayName(QStringLiteral("Valdrask"));
    // The desktop finds the menu entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("valdrask"));
    // Qt's own dialogs and menus in bokmål, like the game's texts.
    if (!InstallTranslations()) {
        qWarning("Valdrask: Qt's standard texts stay in English (translation not found)");
    }
    const QString savedGame = ParseCommandLine(app);
    UseGameFonts();
    StartSettings(QApplication::applicationDirPath());

    // Drawn at the scale that fits the screen or the window, set before anything is drawn.
    SetScaleForMode(Settings().Options.FullScreen);
    // Only what the opening picture needs is made before its first frame; the rest follows.
    TMainForm mainForm(nullptr, TMainForm::TStartup::FirstFrameFirst);
    // VALDRASK_REPORT_START=1 (for the start-up benchmark): print the monotonic clock at the
    // first painted frame and once everything of the start is made, then quit.
    const bool reportTimes = qEnvironmentVariableIntValue("VALDRASK_REPORT_START") == 1;
    QObject::connect(&mainForm, &TMainForm::FirstFramePainted, &mainForm,
                     [&mainForm, savedGame, reportTimes] {
                         if (reportTimes) {
                             std::printf("first-frame %lld\n", MonotonicNs());
                             std::fflush(stdout);
                         }
                         FinishStart(mainForm, savedGame, reportTimes);
                     });
    // Full screen (even where no window manager grants it) or a window, as the player chose,
    // drawn at the scale that fits.
    ShowGameWindow(mainForm, Settings().Options.FullScreen);
    // The introduction begins once the window is on screen.
    QMetaObject::invokeMethod(&mainForm, &TMainForm::Start, Qt::QueuedConnection);
    return QApplication::exec();
}
