// SPDX-License-Identifier: GPL-3.0-or-later
// A whole class and more at the market: 500 games log in to a real marketd, everyone hears
// about everyone, then all log out. Reports the time until the last ENTERED arrived and the
// server's peak memory.
#include "netmarket/messageframer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Each game counts an ENTERED for every other game, so one run makes the server send 500 × 499
// such notices.
constexpr int kPlayers = 500;

// One client per game; the framer gathers the socket's bytes into whole messages, and the two
// counts tally those starting with ENTERED and LEFT.
struct TGame {
    QTcpSocket socket;
    TMessageFramer framer;
    int entered = 0;
    int left = 0;
};

// Reads the VmHWM line of /proc/<pid>/status: from "VmHWM:   5120 kB" it takes 5120. Returns -1 if
// the file cannot be opened or has no such line.
long PeakKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Polls `done`, letting events run for up to 50 ms between checks; returns false once 60 seconds
// pass without it holding.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void BM_MarketdLoginLogout(benchmark::State& state) {
    for (auto _ : state) {
        QProcess marketd;
        marketd.start(QStringLiteral(MARKETD_PROGRAM),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--bind"),
                       QStringLiteral("127.0.0.1")});
        QByteArray out;
        // Port 0 lets the system pick a port, so the benchmark reads it from the server's output:
        // "port 40123" gives 40123.
        WaitUntil([&] {
            marketd.waitForReadyRead(20);
            out += marketd.readAllStandardOutput();
            return out.contains("port ");
        });
        const auto port =
            static_cast<quint16>(out.mid(out.indexOf("port ") + 5).trimmed().toUInt());

        std::vector<std::unique_ptr<TGame>> games;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPlayers; ++i) {
            auto game = std::make_unique<TGame>();
            TGame* g = game.get();
            // The lambda holds a raw pointer, which stays valid because `games` owns every TGame
            // until it is cleared.
            QObject::connect(&g->socket, &QTcpSocket::readyRead, [g] {
                g->framer.Append(g->socket.readAll());
                QByteArray m;
                while (g->framer.Next(m)) {
                    g->entered += m.startsWith("ENTERED") ? 1 : 0;
                    g->left += m.startsWith("LEFT") ? 1 : 0;
                }
            });
            g->socket.connectToHost(QHostAddress::LocalHost, port);
            // For i = 3 this sends "LOGIN PORT 6003 IMAGE 3 NAME Spiller 3 ENDMESSAGE".
            g->socket.write("LOGIN PORT " + QByteArray::number(6000 + i) + " IMAGE " +
                            QByteArray::number(i % 12) + " NAME Spiller " + QByteArray::number(i) +
                            " ENDMESSAGE");
            games.push_back(std::move(game));
        }
        // If this times out, all_entered_ms is reported as -1.
        const bool allEntered = WaitUntil([&] {
            for (const auto& g : games) {
                if (g->entered < kPlayers - 1) {
                    return false;
                }
            }
            return true;
        });
        const double enteredMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Everyone but the first logs out; the first stays to hear them all leave.
        for (std::size_t i = 1; i < games.size(); ++i) {
            games[i]->socket.write("LOGOUT");
        }
        WaitUntil([&] { return games.front()->left >= kPlayers - 1; });
        const double allMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

        state.counters["all_entered_ms"] = allEntered ? enteredMs : -1;
        state.counters["all_left_ms"] = allMs;
        // Read before the server is terminated, while its /proc entry still exists.
        state.counters["server_peak_kB"] = static_cast<double>(PeakKilobytes(marketd.processId()));
        // The sockets close before the server is stopped.
        games.clear();
        marketd.terminate();
        marketd.waitForFinished(5000);
    }
}

} // namespace

BENCHMARK(BM_MarketdLoginLogout)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The event loop this provides delivers the sockets' readyRead signals inside WaitUntil.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
