// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's console over HTTP and its WebSocket, in the test's own event loop.
#include "marketconsole.h"
#include "marketserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace {

// A status of 0 and an empty body mean that the connection failed or no reply came.
struct TReply {
    int status = 0;
    QByteArray body;
};

// One HTTP request on a socket of its own, as a browser's page would send it (with the page
// script's header when `fromPage`), read in this thread's event loop.
TReply Fetch(const QString& url, const QByteArray& post = {}, bool fromPage = true) {
    // The test URLs always name a port. Without one, port() would give -1.
    const QUrl target(url);
    QTcpSocket socket;
    socket.connectToHost(target.host(), static_cast<quint16>(target.port()));
    if (!socket.waitForConnected(3000)) {
        return {};
    }
    // A null `post` sends a GET. An empty but non-null one, as a "" argument gives, sends a POST
    // with Content-Length 0. The request line keeps the path and query, for example "/face?n=11".
    QByteArray request = (post.isNull() ? "GET " : "POST ") +
                         target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                         " HTTP/1.1\r\nHost: " + target.host().toLatin1() + ':' +
                         QByteArray::number(target.port()) + "\r\n";
    if (fromPage) {
        request += "X-Marketd-Console: 1\r\n";
    }
    if (!post.isNull()) {
        request += "Content-Length: " + QByteArray::number(post.size()) + "\r\n";
    }
    socket.write(request + "\r\n" + post);
    QByteArray answer;
    qsizetype headEnd = -1;
    qsizetype length = -1;
    // Reading goes on until the whole header has come, plus as many body bytes as Content-Length
    // names. With no Content-Length, `length` stays -1 and counts as 0. On a time-out, whatever
    // was read is used.
    [[maybe_unused]] const bool whole = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            if (headEnd < 0 && (headEnd = answer.indexOf("\r\n\r\n")) >= 0) {
                for (const QByteArray& line : answer.left(headEnd).split('\n')) {
                    if (line.toLower().startsWith("content-length:")) {
                        // mid(15) skips the 15 characters of "content-length:".
                        length = line.mid(15).trimmed().toLongLong();
                    }
                }
            }
            return headEnd >= 0 && answer.size() >= headEnd + 4 + std::max<qsizetype>(length, 0);
        },
        3000);
    TReply reply;
    // In a status line such as "HTTP/1.1 200 OK", characters 9 to 11 are the code. A short or
    // empty answer gives 0.
    reply.status = answer.mid(9, 3).toInt();
    reply.body = answer.mid(headEnd + 4);
    return reply;
}

// A page's live feed: every message it is sent, as JSON.
struct TFeed {
    // The connection opens asynchronously. Messages are collected only while the test's event loop
    // runs.
    explicit TFeed(const QString& url) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        socket.open(QUrl(url));
    }
    // The first message of this type not yet taken.
    QJsonObject Next(const QString& type) {
        // Stays empty if no message of that type comes within 3 s.
        QJsonObject found;
        [[maybe_unused]] const bool came = QTest::qWaitFor(
            [&] {
                // The scan starts from the oldest message, so messages of one type come out in
                // order of arrival. Messages of other types stay for later calls.
                for (qsizetype i = 0; i < messages.size(); ++i) {
                    if (messages[i][QStringLiteral("type")].toString() == type) {
                        // Removing the message means the next call for the same type finds the one
                        // after it.
                        found = messages.takeAt(i);
                        return true;
                    }
                }
                return false;
            },
            3000);
        return found;
    }
    QWebSocket socket;
    QList<QJsonObject> messages;
};

// A raw game connection that announces the extension features and logs in at once with image 4 and
// the given name bytes. It never reads the server's replies.
struct TPupil {
    TPupil(quint16 port, const QByteArray& name) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(3000));
        // FEATURES and LOGIN go out in one write, each ending at ENDMESSAGE.
        socket.write("FEATURES TRADES NOTICES ENDMESSAGELOGIN PORT 5555 IMAGE 4 NAME " + name +
                     " ENDMESSAGE");
        socket.flush();
    }
    QTcpSocket socket;
};

} // namespace

TEST(MarketConsole, ThePageFollowsTheMarketAndActsOnIt) {
    TMarketServer server;
    // Port 0 lets the system choose a free port, and Port() reports it.
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    TMarketConsole console(server);
    ASSERT_TRUE(console.Listen(QHostAddress::LocalHost, 0));
    // A console that listens only on loopback needs no token.
    EXPECT_FALSE(console.NeedsToken());
    const QString base = console.Link(QStringLiteral("127.0.0.1"));
    // The first message on a new feed is a snapshot. With nobody logged in yet, its player list is
    // empty.
    TFeed feed(QStringLiteral("ws://127.0.0.1:%1/live").arg(console.Port()));
    EXPECT_TRUE(
        feed.Next(QStringLiteral("snapshot"))[QStringLiteral("players")].toArray().isEmpty());

    // Another site's page in the teacher's browser may not listen in.
    QWebSocket foreign(QStringLiteral("http://example.org"));
    // The socket's origin is another site, so the console closes it with a policy-violation code.
    foreign.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(console.Port())));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return foreign.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated; }, 3000));

    // The first name starts with '=' and contains quotes, for the CSV check below. The second name
    // carries a single byte 0xf8, which the feed must give back as the letter ø.
    auto astrid = std::make_unique<TPupil>(server.Port(), "=Astrid \"x\"");
    TPupil bjorn(server.Port(), "Bj\xf8rn");
    const QJsonObject entered =
        feed.Next(QStringLiteral("entered"))[QStringLiteral("player")].toObject();
    EXPECT_EQ(entered[QStringLiteral("name")].toString(), QStringLiteral("=Astrid \"x\""));
    EXPECT_EQ(entered[QStringLiteral("image")].toInt(), 4);
    EXPECT_EQ(feed.Next(QStringLiteral("entered"))[QStringLiteral("player")][QStringLiteral("name")]
                  .toString(),
              QStringLiteral("Bjørn"));

    // One trade reported by both: shown when the first report comes, confirmed by the second.
    astrid->socket.write("TRADE ID 2 OFFER 1 0 -2 0 0 0 ENDMESSAGE");
    // The first report alone gives the status "meldt av én". The totals count each kind by size,
    // so the offer 1, 0, -2 adds 1 and 2.
    const QJsonObject first = feed.Next(QStringLiteral("trade"));
    EXPECT_EQ(first[QStringLiteral("trade")][QStringLiteral("status")].toString(),
              QStringLiteral("meldt av én"));
    EXPECT_EQ(first[QStringLiteral("totals")].toArray(), (QJsonArray{1, 0, 2, 0, 0, 0}));
    // The second player reports the mirror of the same offer about the first player.
    bjorn.socket.write("TRADE ID 1 OFFER -1 0 2 0 0 0 ENDMESSAGE");
    const QJsonObject second = feed.Next(QStringLiteral("trade"));
    // The mirror report joins trade number 1 and confirms it. The totals stay the same, so the
    // goods are not counted twice.
    EXPECT_EQ(second[QStringLiteral("trade")][QStringLiteral("number")].toInt(), 1);
    EXPECT_EQ(second[QStringLiteral("trade")][QStringLiteral("status")].toString(),
              QStringLiteral("bekreftet"));
    EXPECT_EQ(second[QStringLiteral("totals")].toArray(), (QJsonArray{1, 0, 2, 0, 0, 0}));

    // The CSV names the goods each way; a name that looks like a formula stays text.
    const TReply csv = Fetch(base + QStringLiteral("trades.csv"));
    // The name that starts with '=' gets an apostrophe in front and its inner quotes doubled. ø
    // appears as its two UTF-8 bytes. Each side's goods appear as a count with a word.
    EXPECT_EQ(csv.status, 200);
    EXPECT_TRUE(csv.body.contains(
        "\"'=Astrid \"\"x\"\"\",\"Bj\xc3\xb8rn\",\"2 pelsverk\",\"1 s\xc3\xb8lv\",\"bekreftet\""))
        << csv.body.toStdString();

    // Actions only from the page's own script.
    EXPECT_EQ(Fetch(base + QStringLiteral("notice"), "Snart stengt", false).status, 403);
    // With the page header, the notice is sent. Without it, the same POST above was refused with
    // 403.
    const TReply notice = Fetch(base + QStringLiteral("notice"), "Snart stengt");
    // "reached" is 2 because both logged-in pupils announced NOTICES.
    EXPECT_EQ(QJsonDocument::fromJson(notice.body)[QStringLiteral("reached")].toInt(), 2);
    EXPECT_EQ(feed.Next(QStringLiteral("notice"))[QStringLiteral("text")].toString(),
              QStringLiteral("Snart stengt"));
    EXPECT_EQ(Fetch(base + QStringLiteral("close"), "").status, 200);
    // The default of true means a state message without an "open" field fails the check.
    EXPECT_FALSE(feed.Next(QStringLiteral("state"))[QStringLiteral("open")].toBool(true));
    EXPECT_EQ(Fetch(base + QStringLiteral("open"), "").status, 200);
    EXPECT_TRUE(feed.Next(QStringLiteral("state"))[QStringLiteral("open")].toBool());

    // A site whose name was made to point at this machine is not served.
    QTcpSocket rebound;
    // A raw request on loopback whose Host header names another site must still be refused with
    // 403.
    rebound.connectToHost(QHostAddress::LocalHost, console.Port());
    ASSERT_TRUE(rebound.waitForConnected(3000));
    rebound.write("GET /state HTTP/1.1\r\nHost: evil.example:80\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebound.canReadLine(); }, 3000));
    EXPECT_TRUE(rebound.readLine().startsWith("HTTP/1.1 403"));

    // Picture 11 is served and picture 12 is not.
    EXPECT_EQ(Fetch(base + QStringLiteral("face?n=11")).status, 200);
    EXPECT_EQ(Fetch(base + QStringLiteral("face?n=12")).status, 404);
}

TEST(MarketConsole, BeyondThisMachineEveryRequestNeedsTheToken) {
    TMarketServer server;
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    TMarketConsole console(server);
    // Listening on every IPv4 interface makes the console require a token.
    ASSERT_TRUE(console.Listen(QHostAddress::AnyIPv4, 0));
    ASSERT_TRUE(console.NeedsToken());
    // The link carries the token as a query parameter.
    const QString link = console.Link(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(link.contains(QStringLiteral("?token=") + console.Token()));
    const QString bare = QStringLiteral("http://127.0.0.1:%1/").arg(console.Port());

    // Without the token, every path is refused with 403: the page, state, the CSV, the script and
    // a picture.
    for (const char* path : {"", "state", "trades.csv", "console.js", "face?n=1"}) {
        EXPECT_EQ(Fetch(bare + QLatin1String(path)).status, 403) << path;
    }
    EXPECT_EQ(Fetch(bare + QStringLiteral("state?token=wrong")).status, 403);
    // A close without the token is refused, and the market stays open.
    EXPECT_EQ(Fetch(bare + QStringLiteral("close"), "").status, 403);
    EXPECT_TRUE(server.IsOpen());
    EXPECT_EQ(Fetch(link).status, 200);

    // Without the token the WebSocket opens and is then closed with a policy violation, before any
    // message is sent to it.
    TFeed stranger(QStringLiteral("ws://127.0.0.1:%1/live").arg(console.Port()));
    // Let in far enough to be told no, and closed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stranger.socket.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated; },
        3000));
    EXPECT_TRUE(stranger.messages.isEmpty());
    TFeed teacher(
        QStringLiteral("ws://127.0.0.1:%1/live?token=%2").arg(console.Port()).arg(console.Token()));
    // With the token in the query, the feed gets its snapshot.
    EXPECT_FALSE(teacher.Next(QStringLiteral("snapshot")).isEmpty());
}
