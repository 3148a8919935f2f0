// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame (against a bare window showing one picture), one
// whole season change (with and without the game's screens), the first opening of each page
// after the start, and the CPU the game uses while it waits on the main page. The start-up
// of the real program, process start included, is measured by bench/startup.
#include "browser/browserwin.h"
#include "controls/customimage.h"
#include "controls/picturebutton.h"
#include "council/catastdlg.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "screens/seasoninfoform.h"
#include "settings/settings.h"
#include "village/village.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// Notes the first paint of a widget.
class TPaintWatch : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

template <typename TWatch> void WaitForPaint(const TWatch& watch) {
    while (!watch.painted) {
        QCoreApplication::processEvents();
    }
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        QLabel label;
        TPaintWatch watch;
        label.installEventFilter(&watch);
        // Read from the file every time, as the game does, not from the pixmap cache.
        label.setPixmap(QPixmap::fromImage(
            QImage(ResolvePath(Settings().PicsPath + QStringLiteral("Intropic.bmp")))));
        // The same screen as the game: 1024 × 768, black, the picture in the middle.
        label.setAlignment(Qt::AlignCenter);
        label.setStyleSheet(QStringLiteral("background: black"));
        label.resize(1024, 768);
        label.show();
        WaitForPaint(watch);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GameStartFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TMainForm form;
        TPaintWatch watch;
        // The frame is there when the opening picture is painted.
        form.IntroImage()->installEventFilter(&watch);
        form.resize(1024, 768);
        form.show();
        form.Start();
        WaitForPaint(watch);
        // As the program does: the dialogs of the start come right after the first frame.
        state.PauseTiming();
        form.CreateStartWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameStartFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SeasonChange(benchmark::State& state) {
    RandSeed(3);
    TMainForm form;
    form.CreateStartWindows();
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    form.resize(1024, 768);
    form.show();
    form.StartNewGame(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (form.MainPanel()->isHidden()) { // deposed: a new game
            form.StartNewGame(0);
        }
        form.OnAllAdvised();
        form.Game().DecisionsTaken = true;
        state.ResumeTiming();
        form.BtnChgSeasonClick();
    }
}
BENCHMARK(BM_SeasonChange)->Unit(benchmark::kMillisecond);

// Shows a dialog the main window runs until it is painted, then closes it: the season report
// is seen, not only made.
int ShowAndClose(QDialog& dialog) {
    TPaintWatch watch;
    dialog.installEventFilter(&watch);
    dialog.show();
    WaitForPaint(watch);
    dialog.removeEventFilter(&watch);
    dialog.hide();
    return static_cast<int>(QDialog::Accepted);
}

// Events run their own modal loop; they are answered as soon as they are up.
void AcceptEvents() {
    if (auto* event = qobject_cast<TCatastDlg*>(QApplication::activeModalWidget())) {
        event->accept();
    }
}

// A whole season change with every screen hooked in and the season report shown (painted),
// in the starting village (argument 0) or with that many animals of each kind in the pen.
void BM_SeasonChangeWithScreens(benchmark::State& state) {
    RandSeed(3);
    const auto herd = static_cast<std::uint16_t>(state.range(0));
    TMainForm form;
    auto* screens = new TGameScreens(form);
    form.CreateStartWindows();
    form.ExecDialog = [](QDialog& dialog) {
        return qobject_cast<TSeasonInfoForm*>(&dialog) != nullptr
                   ? ShowAndClose(dialog)
                   : static_cast<int>(QDialog::Rejected);
    };
    QTimer events;
    QObject::connect(&events, &QTimer::timeout, &AcceptEvents);
    events.start(5);
    form.resize(1024, 768);
    form.show();
    form.StartNewGame(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (form.MainPanel()->isHidden()) { // deposed: a new game
            form.StartNewGame(0);
        }
        if (herd > 0) {
            screens->FreeTokens();
            form.Village()->Animals = {herd, herd, herd, herd};
            screens->BuildTokens(*form.Village());
        }
        form.OnAllAdvised();
        form.Game().DecisionsTaken = true;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.BtnChgSeasonClick();
    }
    state.SetLabel(herd > 0 ? std::to_string(herd) + " animals of each kind" : "start village");
}
BENCHMARK(BM_SeasonChangeWithScreens)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// Notes the first paint of any widget for which `test` holds.
class TAnyPaintWatch : public QObject {
  public:
    explicit TAnyPaintWatch(std::function<bool(QWidget*)> test) : test_(std::move(test)) {}
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            test_(static_cast<QWidget*>(watched))) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(QWidget*)> test_;
};

enum TPage { pgCouncil, pgWork, pgSlaughter, pgBrowser };

// The first opening of a page from the side panel in a new game, timed from the click to its
// first paint. The program is started as the game starts it: the window first, then the
// screens; with argument 1 every part is already made (the program makes them one per turn
// right after the first frame, long before a pupil's first click), with 0 only what the new
// game needed (the council and the tokens' screens), so the encyclopedia is made by the click.
void BM_FirstOpening(benchmark::State& state) {
    const auto page = static_cast<TPage>(state.range(0));
    const bool made = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        RandSeed(3);
        auto owned = std::make_unique<TMainForm>(nullptr, TMainForm::TStartup::FirstFrameFirst);
        TMainForm& form = *owned;
        form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
        bool firstFrame = false;
        QObject::connect(&form, &TMainForm::FirstFramePainted, [&] { firstFrame = true; });
        form.resize(1024, 768);
        form.show();
        form.Start();
        while (!firstFrame) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents(); // the sound device and the image lists
        auto* screens = new TGameScreens(form, TGameScreens::TBuild::OnDemand);
        form.CreateStartWindows();
        form.StartNewGame(0);
        if (made) {
            while (screens->BuildNext()) {
            }
        }
        QCoreApplication::processEvents();
        QWidget* target = page == pgCouncil ? form.CouncilPage()
                          : page == pgWork  ? form.WorkPage()
                                            : form.CattlePage();
        TAnyPaintWatch watch([page, target](QWidget* w) {
            return page == pgBrowser ? qobject_cast<TBrowserWin*>(w->window()) != nullptr
                                     : w == target || target->isAncestorOf(w);
        });
        qApp->installEventFilter(&watch);
        TPictureButton* button = page == pgCouncil     ? form.BtnCouncil()
                                 : page == pgWork      ? form.BtnWork()
                                 : page == pgSlaughter ? form.BtnSlakt()
                                                       : form.BtnSurf();
        state.ResumeTiming();
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForPaint(watch);
        state.PauseTiming();
        qApp->removeEventFilter(&watch);
        owned.reset();
        state.ResumeTiming();
    }
    static const char* const names[] = {"council", "work", "slaughter", "encyclopedia"};
    state.SetLabel(std::string(names[page]) +
                   (made ? ", every part made" : ", parts made on demand"));
}
BENCHMARK(BM_FirstOpening)
    ->ArgsProduct({{pgCouncil, pgWork, pgSlaughter, pgBrowser}, {1, 0}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Waits two seconds on the main page and reports the CPU time used per second of waiting.
void BM_IdleOnMainPage(benchmark::State& state) {
    TMainForm form;
    form.CreateStartWindows();
    form.resize(1024, 768);
    form.show();
    form.StartNewGame(0);
    QCoreApplication::processEvents();
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        const double before = ProcessCpuSeconds();
        loop.exec();
        cpu += ProcessCpuSeconds() - before;
        wall += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
    state.counters["cpu_ms_per_s"] = 1000.0 * cpu / wall;
}
BENCHMARK(BM_IdleOnMainPage)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    StartSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
