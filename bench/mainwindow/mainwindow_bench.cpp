// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame (against a bare window showing one picture), one
// whole season change, and the CPU the game uses while it waits on the main page.
#include "controls/customimage.h"
#include "mainwindow/mainform.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/village.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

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

void WaitForPaint(const TPaintWatch& watch) {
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
