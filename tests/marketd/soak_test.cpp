// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: 200 clients joining and leaving against the real marketd program while the console
// is open, in a headless browser and on a WebSocket of the test's own. Every arrival the
// console is told of must be followed by its departure, and marketd's memory must stay flat.
// It runs for VALDRASK_SOAK_SECONDS (20 unless set; 300 for the full soak).
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kClients = 200;
// Loopback addresses the clients come from, so that no address holds more than marketd lets
// one address hold.
constexpr int kAddresses = 10;

long ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// One pupil's place: it logs in, stays a while, leaves (by LOGOUT or by dropping the
// connection), and comes back under a new name, until stopped.
class TPlace : public QObject {
  public:
    TPlace(int index, quint16 port) : index_(index), port_(port) {}
    void Start() {
        if (stopped_) {
            return;
        }
        auto* socket = new QTcpSocket(this);
        socket_ = socket;
        socket->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + index_ % kAddresses)));
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            const bool extended = QRandomGenerator::global()->bounded(2) == 0;
            socket->write(
                (extended ? QByteArray("FEATURES NOTICES TRADES ENDMESSAGE") : QByteArray()) +
                "LOGIN PORT 5555 IMAGE " + QByteArray::number(index_ % 12) + " NAME P" +
                QByteArray::number(index_) + "-" + QByteArray::number(++generation_) +
                " ENDMESSAGE");
            ++Joins;
            QTimer::singleShot(QRandomGenerator::global()->bounded(200, 2000), this,
                               [this, socket] { Leave(socket); });
        });
        connect(socket, &QTcpSocket::readyRead, this, [socket] { socket->readAll(); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
            if (socket == socket_) {
                socket_ = nullptr;
                socket->deleteLater();
                QTimer::singleShot(100, this, [this] { Start(); });
            }
        });
        socket->connectToHost(QHostAddress::LocalHost, port_);
    }
    void Stop() {
        stopped_ = true;
        if (socket_ != nullptr) {
            socket_->abort();
        }
    }
    int Joins = 0;

  private:
    void Leave(QTcpSocket* socket) {
        if (socket != socket_) {
            return;
        }
        socket_ = nullptr;
        if (socket->state() == QAbstractSocket::ConnectedState &&
            QRandomGenerator::global()->bounded(2) == 0) {
            socket->write("LOGOUT");
            socket->flush();
            socket->disconnectFromHost();
        } else {
            socket->abort(); // as a game that crashed
        }
        socket->deleteLater();
        QTimer::singleShot(QRandomGenerator::global()->bounded(50, 500), this, [this] { Start(); });
    }
    int index_;
    quint16 port_;
    int generation_ = 0;
    bool stopped_ = false;
    QTcpSocket* socket_ = nullptr;
};

} // namespace

TEST(Soak, TwoHundredClientsComeAndGoAndTheConsoleSeesEveryDeparture) {
    const int seconds = qEnvironmentVariableIsSet("VALDRASK_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("VALDRASK_SOAK_SECONDS")
                            : 20;
    QProcess marketd;
    QTemporaryDir dir;
    marketd.setStandardOutputFile(dir.filePath(QStringLiteral("marketd.log")));
    marketd.start(QStringLiteral(MARKETD_PROGRAM),
                  {QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                   QStringLiteral("0"), QStringLiteral("--console-port"), QStringLiteral("0")});
    ASSERT_TRUE(marketd.waitForStarted(3000));
    QFile log(dir.filePath(QStringLiteral("marketd.log")));
    QByteArray head;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (log.isOpen() || log.open(QIODevice::ReadOnly)) {
                head += log.readAll();
            }
            return head.contains("console: ") && head.endsWith('\n');
        },
        5000));
    quint16 port = 0;
    QString console;
    for (const QByteArray& line : head.split('\n')) {
        if (line.startsWith("listening on 127.0.0.1 port ")) {
            port = static_cast<quint16>(line.mid(line.lastIndexOf(' ') + 1).toUInt());
        } else if (line.startsWith("console: ")) {
            console = QString::fromLatin1(line.mid(9));
        }
    }
    ASSERT_NE(port, 0);

    // The page open in a browser for the whole soak, live on its WebSocket; at the end a
    // second browser takes its picture and its text.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    const auto browserArguments = [](const QString& profile) {
        return QStringList{QStringLiteral("--headless"),
                           QStringLiteral("--no-sandbox"),
                           QStringLiteral("--disable-gpu"),
                           QStringLiteral("--disable-quic"),
                           QStringLiteral("--no-first-run"),
                           QStringLiteral("--disable-background-networking"),
                           QStringLiteral("--disable-component-update"),
                           QStringLiteral("--disable-sync"),
                           QStringLiteral("--user-data-dir=") + profile};
    };
    QProcess browser;
    QTemporaryDir profile;
    if (!chromium.isEmpty()) {
        browser.start(chromium,
                      browserArguments(profile.path()) +
                          QStringList{QStringLiteral("--remote-debugging-port=0"), console});
    }
    // The page's feed, kept by the test: who arrived and who left.
    std::set<int> arrived, left;
    QWebSocket feed;
    QObject::connect(&feed, &QWebSocket::textMessageReceived, [&](const QString& text) {
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString type = m[QStringLiteral("type")].toString();
        if (type == QStringLiteral("entered")) {
            arrived.insert(m[QStringLiteral("player")][QStringLiteral("id")].toInt());
        } else if (type == QStringLiteral("left")) {
            left.insert(m[QStringLiteral("id")].toInt());
        }
    });
    feed.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(QUrl(console).port())));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return feed.state() == QAbstractSocket::ConnectedState; }, 5000));

    std::vector<std::unique_ptr<TPlace>> places;
    for (int i = 0; i < kClients; ++i) {
        places.push_back(std::make_unique<TPlace>(i, port));
        places.back()->Start();
    }
    // Memory once the market is full and busy, then at the end.
    const int warmUp = std::max(5, seconds / 10);
    QTest::qWait(warmUp * 1000);
    const long warm = ResidentKiB(marketd.processId());
    QTest::qWait((seconds - warmUp) * 1000);
    for (auto& place : places) {
        place->Stop();
    }
    int joins = 0;
    for (auto& place : places) {
        joins += place->Joins;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.size() == arrived.size(); }, 15000));
    EXPECT_EQ(arrived, left);
    const long end = ResidentKiB(marketd.processId());
    std::cout << "soak: " << seconds << " s, " << joins << " logins sent, " << arrived.size()
              << " arrivals and " << left.size() << " departures on the console; marketd " << warm
              << " KiB after " << warmUp << " s, " << end << " KiB at the end" << std::endl;
    EXPECT_GT(arrived.size(), static_cast<std::size_t>(kClients));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so marketd's resident size grows by
    // design in that build; the normal build checks that it stays flat.
    static_cast<void>(end);
#else
    EXPECT_LE(end, warm + warm / 4 + 4096) << "marketd's memory grew";
#endif

    if (!chromium.isEmpty()) {
        EXPECT_EQ(browser.state(), QProcess::Running) << "the page's browser stopped";
        browser.terminate();
        browser.waitForFinished(5000);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        for (const QString& what : {QStringLiteral("--dump-dom"),
                                    QStringLiteral("--screenshot=" SCREENSHOT_DIR "/soak.png")}) {
            QTemporaryDir last;
            QProcess shot;
            shot.start(chromium,
                       browserArguments(last.path()) +
                           QStringList{QStringLiteral("--virtual-time-budget=3000"),
                                       QStringLiteral("--window-size=1200,600"), what, console});
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return shot.state() == QProcess::NotRunning; }, 60000));
            if (what == QStringLiteral("--dump-dom")) {
                const QString dom = QString::fromUtf8(shot.readAllStandardOutput());
                // The page's own count since marketd started, with nobody left at the market.
                EXPECT_TRUE(dom.contains(
                    QStringLiteral("Ankomster: <span id=\"arrivals\">%1</span> · Avreiser: "
                                   "<span id=\"departures\">%1</span>")
                        .arg(arrived.size())))
                    << dom.left(3000).toStdString();
                EXPECT_TRUE(dom.contains(QStringLiteral("<span id=\"playerCount\">(0)</span>")));
            }
        }
    }
    ::kill(static_cast<pid_t>(marketd.processId()), SIGTERM);
    EXPECT_TRUE(marketd.waitForFinished(5000));
    EXPECT_EQ(marketd.exitCode(), 0);
}
