// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up from process start to the first painted frame: the real game (skorva from the game
// folder of this build, with its shipped settings, sound on) against the bare reference window
// showing the same opening picture, run in pairs in turn (the order swapped every pair) on the
// same display. Each run is timed from just before the process is started to the moment it
// reports its first frame; the game also reports when the rest of its start (screens, image
// lists, sound device, dialogs) is made. Prints the median, the quartiles and the extremes of
// each and the ratio of the game to the reference. Usage: startup_bench [PAIRS]; another
// build's game (one that reports its first frame the same way) is measured instead when
// VALDRASK_BENCH_GAME names its program.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

namespace {

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Runs a program that prints "NAME NANOSECONDS" lines; returns each as milliseconds since the
// start, and the whole run's time as "exit".
std::map<QString, double> TimedRun(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long start = MonotonicNs();
    process.start(program, arguments);
    std::map<QString, double> times;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return times;
    }
    times[QStringLiteral("exit")] = static_cast<double>(MonotonicNs() - start) * 1e-6;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2 && parts[0] != "peak-kib") {
            times[QString::fromLatin1(parts[0])] =
                static_cast<double>(parts[1].toLongLong() - start) * 1e-6;
        }
    }
    return times;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

void PrintRow(const char* name, const std::vector<double>& ms) {
    std::printf("%-34s %8.1f %8.1f-%-8.1f %8.1f-%-8.1f %4zu\n", name, Quantile(ms, 0.5),
                Quantile(ms, 0.25), Quantile(ms, 0.75), Quantile(ms, 0.0), Quantile(ms, 1.0),
                ms.size());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString gameDir = QStringLiteral(VALDRASK_GAME_DIR);
    const QString game = qEnvironmentVariableIsEmpty("VALDRASK_BENCH_GAME")
                             ? gameDir + QStringLiteral("/skorva")
                             : qEnvironmentVariable("VALDRASK_BENCH_GAME");
    const QString bare = QStringLiteral(VALDRASK_BARE_WINDOW);
    const QStringList picture{gameDir + QStringLiteral("/Bilder/Intropic.bmp")};

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VALDRASK_REPORT_START"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("SDL_AUDIODRIVER"))) {
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    }

    // One unmeasured run of each, so both find their files in the page cache.
    TimedRun(bare, picture, environment);
    TimedRun(game, {}, environment);

    std::vector<double> bareFrame;
    std::vector<double> gameFrame;
    std::vector<double> gameReady;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        std::map<QString, double> b;
        std::map<QString, double> g;
        if (pair % 2 == 0) {
            b = TimedRun(bare, picture, environment);
            g = TimedRun(game, {}, environment);
        } else {
            g = TimedRun(game, {}, environment);
            b = TimedRun(bare, picture, environment);
        }
        if (b.count(QStringLiteral("first-frame")) == 0 ||
            g.count(QStringLiteral("first-frame")) == 0) {
            std::fprintf(stderr, "pair %d: a program did not report its first frame\n", pair);
            continue;
        }
        bareFrame.push_back(b[QStringLiteral("first-frame")]);
        gameFrame.push_back(g[QStringLiteral("first-frame")]);
        if (g.count(QStringLiteral("ready")) != 0) {
            gameReady.push_back(g[QStringLiteral("ready")]);
        }
        ratios.push_back(gameFrame.back() / bareFrame.back());
    }
    std::printf("%-34s %8s %-17s %-17s %4s\n", "start-up (ms)", "median", " quartiles", " min-max",
                "runs");
    PrintRow("bare window: first frame", bareFrame);
    PrintRow("game: first frame", gameFrame);
    PrintRow("game: whole start made", gameReady);
    std::printf("%-34s %8.2f %8.2f-%-8.2f %8.2f-%-8.2f %4zu\n", "ratio game / bare (per pair)",
                Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
                Quantile(ratios, 0.0), Quantile(ratios, 1.0), ratios.size());
    if (!bareFrame.empty()) {
        std::printf("ratio of the medians: %.2f\n",
                    Quantile(gameFrame, 0.5) / Quantile(bareFrame, 0.5));
    }
    return 0;
}
