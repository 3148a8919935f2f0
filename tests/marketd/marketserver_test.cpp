// SPDX-License-Identifier: GPL-3.0-or-later
#include "marketserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A game's connection to the server, keeping every message it hears.
struct TGame {
    // `from` is one of the loopback addresses, to play a machine of its own.
    explicit TGame(quint16 port, const char* from = "127.0.0.1") {
        // Binding first sets the source address, so each game can seem to come from a separate
        // machine on systems where the whole 127/8 range is loopback.
        socket.bind(QHostAddress(QString::fromLatin1(from)));
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(3000));
        // Bytes arrive in pieces of any size. The framer joins them and gives out whole messages
        // without their ENDMESSAGE, so `heard` holds only complete messages.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            framer.Append(socket.readAll());
            QByteArray m;
            while (framer.Next(m)) {
                heard.append(m);
            }
        });
    }
    void Send(const QByteArray& bytes) {
        // The bytes are written to the socket now rather than at the next turn of the event loop.
        socket.write(bytes);
        socket.flush();
    }
    // Runs the event loop for up to 3 s. It is true as soon as this exact message is anywhere
    // among those heard.
    bool Hears(const QByteArray& message) {
        return QTest::qWaitFor([&] { return heard.contains(message); }, 3000);
    }
    QTcpSocket socket;
    TMessageFramer framer;
    QList<QByteArray> heard;
};

// Fields go in the order PORT, IMAGE, NAME. The name runs up to ENDMESSAGE, so it may contain
// spaces.
QByteArray Login(int port, int image, const QByteArray& name) {
    return "LOGIN PORT " + QByteArray::number(port) + " IMAGE " + QByteArray::number(image) +
           " NAME " + name + " ENDMESSAGE";
}

class MarketServer : public ::testing::Test {
  protected:
    // Each test gets a fresh server on a free loopback port.
    void SetUp() override { ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0)); }
    TMarketServer server;
};

} // namespace

TEST_F(MarketServer, PlayersSeeEachOtherArriveAndLeave) {
    TGame a(server.Port());
    a.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(a.Hears("LOGINACCEPT ID 1"));

    TGame b(server.Port());
    b.Send(Login(5556, 3, "Gamle Kj\xf8pmann"));
    ASSERT_TRUE(b.Hears("LOGINACCEPT ID 2"));
    // A newcomer hears of each player already there, with the address, listening port, image and
    // name that player logged in with. The name bytes come back as they were sent.
    EXPECT_TRUE(b.Hears("ENTERED ID 1 IP 127.0.0.1 PORT 5555 IMAGE 1 NAME Astrid"));
    EXPECT_TRUE(a.Hears("ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 3 NAME Gamle Kj\xf8pmann"));

    // A third player whose login comes one byte at a time, then vanishes without a word.
    auto c = std::make_unique<TGame>(server.Port());
    // One byte per write makes the server put the login together across many reads.
    for (char ch : Login(5557, 11, "Eirik")) {
        c->Send(QByteArray(1, ch));
    }
    ASSERT_TRUE(c->Hears("LOGINACCEPT ID 3"));
    EXPECT_TRUE(c->Hears("ENTERED ID 1 IP 127.0.0.1 PORT 5555 IMAGE 1 NAME Astrid"));
    EXPECT_TRUE(c->Hears("ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 3 NAME Gamle Kj\xf8pmann"));
    // Destroying the socket closes it without a LOGOUT. The others must still hear LEFT.
    c.reset();
    EXPECT_TRUE(a.Hears("LEFT ID 3"));

    // LOGOUT takes effect here even with no ENDMESSAGE after it.
    b.Send("LOGOUT");
    EXPECT_TRUE(a.Hears("LEFT ID 2"));
    // Only the first player remains logged in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.LoggedInCount() == 1; }, 3000));
}

TEST_F(MarketServer, BrokenOrHostileClientsAreClosedAndChangeNothing) {
    TGame good(server.Port());
    good.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(good.Hears("LOGINACCEPT ID 1"));

    TGame flood(server.Port());
    QSignalSpy closed(&flood.socket, &QTcpSocket::disconnected);
    // 20000 bytes with no terminator make the server close the connection.
    flood.Send(QByteArray(20000, 'x'));
    EXPECT_TRUE(closed.wait(3000));

    TGame liar(server.Port());
    // One write holds a login with a non-numeric port, an unknown keyword and a forged LEFT. None
    // of them may be answered or passed on to others.
    liar.Send("LOGIN PORT abc IMAGE 1 NAME X ENDMESSAGE"
              "HELLO ENDMESSAGE"
              "LEFT ID 1 ENDMESSAGE");
    // Nothing should be heard here, so the test waits a fixed time instead of for a message.
    QTest::qWait(200);
    EXPECT_TRUE(liar.heard.isEmpty());
    // The logged-in player heard only its own acceptance, so the forged LEFT was not passed on.
    EXPECT_EQ(good.heard, QList<QByteArray>{"LOGINACCEPT ID 1"});
    EXPECT_EQ(server.LoggedInCount(), 1);
}

TEST_F(MarketServer, ImpossibleLoginsAreRefusedAndNeverAnnounced) {
    TGame watcher(server.Port());
    watcher.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(watcher.Hears("LOGINACCEPT ID 1"));

    // The name is padded with 'a' to 30 bytes, and 0xf8 counts as one byte. The same name with one
    // more 'a' is refused.
    const QByteArray longest = QByteArray("Gamle Kj\xf8pmann").leftJustified(30, 'a');
    // Refused logins: a port outside 1–65535, an image outside 0–11, an empty name, a name of 31
    // bytes, a name with control bytes (escape, CR LF, DEL), a name with a byte cp1252 leaves
    // undefined, and fields out of order.
    const struct {
        QByteArray login;
        QByteArray announced; // what the others hear; empty for a refusal
    } cases[] = {
        {Login(-1, 1, "Bo"), {}},
        {Login(0, 1, "Bo"), {}},
        {Login(70000, 1, "Bo"), {}},
        {Login(5556, INT_MIN, "Bo"), {}},
        {Login(5556, 12, "Bo"), {}},
        {"LOGIN PORT 5556 IMAGE 1 NAME  ENDMESSAGE", {}},
        {Login(5556, 1, longest + "a"), {}},
        {Login(5556, 1, "\x1b[2J\x1b[H"), {}},
        {Login(5556, 1, "Bo\r\nAstrid (id 1) left"), {}},
        {Login(5556, 1, "Bo\x7f"), {}},
        {Login(5556, 1, "Bo\x9d"), {}}, // a byte cp1252 leaves undefined
        {"LOGIN NAME Bo IMAGE 1 PORT 5556 ENDMESSAGE", {}},
        // The edges of what a game can send.
        {Login(1, 0, longest), "ENTERED ID 2 IP 127.0.0.1 PORT 1 IMAGE 0 NAME " + longest},
        {Login(65535, 11, "\xc5"), "ENTERED ID 3 IP 127.0.0.1 PORT 65535 IMAGE 11 NAME \xc5"},
    };
    // The two accepted edge cases get IDs 2 and 3, because refused logins take no ID.
    QList<QByteArray> expected{"LOGINACCEPT ID 1"};
    // Accepted games stay alive until the end, so the server still counts them.
    std::vector<std::unique_ptr<TGame>> players;
    for (const auto& c : cases) {
        auto game = std::make_unique<TGame>(server.Port());
        QSignalSpy closed(&game->socket, &QTcpSocket::disconnected);
        game->Send(c.login);
        if (!c.announced.isEmpty()) {
            expected.append(c.announced);
            EXPECT_TRUE(watcher.Hears(c.announced)) << c.login.toStdString();
            players.push_back(std::move(game));
        } else {
            // A refused game is closed without hearing anything.
            EXPECT_TRUE(closed.wait(3000)) << c.login.toStdString();
            EXPECT_TRUE(game->heard.isEmpty()) << c.login.toStdString();
        }
    }
    // The watcher heard exactly its acceptance and the two accepted arrivals, in order.
    EXPECT_EQ(watcher.heard, expected);
    // The watcher plus the two accepted games.
    EXPECT_EQ(server.LoggedInCount(), 3);
}

// The extension (docs/protocol.md): games that announce it hear refusals, notices and the
// market's closing; games that do not hear exactly the base messages throughout.
TEST_F(MarketServer, OnlyGamesThatAnnounceTheExtensionHearItsMessages) {
    TGame old(server.Port());
    old.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(old.Hears("LOGINACCEPT ID 1"));

    TGame fresh(server.Port());
    // The reply lists only the feature names the server knows, so SOMETHINGNEW is left out.
    fresh.Send("FEATURES NOTICES TRADES RELAY SOMETHINGNEW ENDMESSAGE");
    ASSERT_TRUE(fresh.Hears("FEATURES NOTICES TRADES RELAY"));
    // A taken name, however it is written, is refused and the connection stays for a retry.
    fresh.Send(Login(5556, 2, " astrid"));
    ASSERT_TRUE(fresh.Hears("LOGINREFUSED REASON NAMETAKEN"));
    fresh.Send(Login(5556, 2, "Bj\xf8rn"));
    // The refused attempt took no ID, so the retry gets 2.
    ASSERT_TRUE(fresh.Hears("LOGINACCEPT ID 2"));

    // An old game with a taken name is closed, as for every refusal it knows.
    TGame twin(server.Port());
    QSignalSpy twinClosed(&twin.socket, &QTcpSocket::disconnected);
    twin.Send(Login(5557, 3, "ASTRID"));
    EXPECT_TRUE(twinClosed.wait(3000));
    EXPECT_TRUE(twin.heard.isEmpty());

    // Notify returns how many games it reached. That is 1 here, because the game without the
    // extension gets no notices.
    EXPECT_EQ(server.Notify(QStringLiteral("Markedet stenger om fem minutter")), 1);
    EXPECT_TRUE(fresh.Hears("NOTICE TEXT Markedet stenger om fem minutter"));

    // Closing: the old game loses its connection and the new one is told.
    QSignalSpy oldClosed(&old.socket, &QTcpSocket::disconnected);
    // Closing drops the logged-in game that lacks the extension, tells the other one, and leaves
    // nobody logged in.
    server.SetOpen(false);
    EXPECT_TRUE(oldClosed.wait(3000));
    EXPECT_TRUE(fresh.Hears("MARKET CLOSED"));
    EXPECT_EQ(server.LoggedInCount(), 0);
    // While the market is closed, an extension game's login gets a reason and its connection
    // stays.
    fresh.Send(Login(5556, 2, "Bj\xf8rn"));
    EXPECT_TRUE(fresh.Hears("LOGINREFUSED REASON CLOSED"));
    server.SetOpen(true);
    EXPECT_TRUE(fresh.Hears("MARKET OPEN"));
    fresh.Send(Login(5556, 2, "Bj\xf8rn"));
    // IDs are not reused, so the new login gets 3.
    EXPECT_TRUE(fresh.Hears("LOGINACCEPT ID 3"));

    // The game without the extension heard only base messages: no notice and no market state.
    EXPECT_EQ(old.heard, (QList<QByteArray>{"LOGINACCEPT ID 1",
                                            "ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 2 NAME "
                                            "Bj\xf8rn"}));
}

TEST_F(MarketServer, TradeReportsAreJoinedOnceAndDisagreementsFlagged) {
    TGame a(server.Port()), b(server.Port()), c(server.Port());
    int id = 0;
    for (TGame* g : {&a, &b, &c}) {
        g->Send("FEATURES TRADES ENDMESSAGE");
        g->Send(Login(5555, 0, "P" + QByteArray::number(++id)));
        ASSERT_TRUE(g->Hears("LOGINACCEPT ID " + QByteArray::number(id)));
    }
    // 1 gives 2 furs for 1 silver; 2 agrees. Then 1 and 3 disagree on what moved.
    a.Send("TRADE ID 2 OFFER 1 0 -2 0 0 0 ENDMESSAGE");
    // The reports from players 1 and 2 mirror each other, so they join into one confirmed trade.
    // Players 3 and 1 then report different goods about their exchange, so that trade is disputed.
    // Player 3 reported first and becomes side A.
    b.Send("TRADE ID 1 OFFER -1 0 2 0 0 0 ENDMESSAGE");
    c.Send("TRADE ID 1 OFFER 0 0 0 0 0 5 ENDMESSAGE");
    a.Send("TRADE ID 3 OFFER 0 0 0 0 0 4 ENDMESSAGE");
    // Reports that name nobody, oneself, or goods beyond reason change nothing.
    for (const char* bad : {"TRADE ID 9 OFFER 1 0 0 0 0 0", "TRADE ID 1 OFFER 1 0 0 0 0 0",
                            "TRADE ID 2 OFFER 1000 0 0 0 0 0", "TRADE ID 2 OFFER 1 0 0 0 0",
                            "TRADE ID 2 OFFER 1 0 0 0 0 x"}) {
        // Refused reports: an unknown ID 9, the sender's own ID 1, 1000 of one kind, only five
        // numbers, and a non-number.
        a.Send(QByteArray(bad) + " ENDMESSAGE");
    }
    // Waits until the second trade has its report from side B.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.Trades().size() == 2 && server.Trades()[1].reportedByB; }, 3000));
    // A short extra wait lets any wrongly counted report show up before the size is checked.
    QTest::qWait(100);
    ASSERT_EQ(server.Trades().size(), 2u);
    const auto& first = server.Trades()[0];
    EXPECT_EQ(first.nameA, QStringLiteral("P1"));
    EXPECT_EQ(first.nameB, QStringLiteral("P2"));
    EXPECT_TRUE(first.reportedByB);
    EXPECT_FALSE(first.Disputed());
    EXPECT_EQ(first.offerA, (std::array<int, 6>{1, 0, -2, 0, 0, 0}));
    EXPECT_EQ(server.Trades()[1].nameA, QStringLiteral("P3"));
    EXPECT_TRUE(server.Trades()[1].Disputed());
    const auto players = server.Players();
    ASSERT_EQ(players.size(), 3u);
    // Player 1 took part in both trades, and the others in one each.
    EXPECT_EQ(players[0].trades, 2);
    EXPECT_EQ(players[1].trades, 1);
    EXPECT_EQ(players[2].trades, 1);

    // A game that makes trades up fills the teacher's page only so far.
    for (int i = 0; i < 25; ++i) {
        // Twenty-five more one-sided reports on top of the two trades. The stored list stops
        // growing at 22.
        a.Send("TRADE ID 2 OFFER 0 0 0 0 0 1 ENDMESSAGE");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Trades().size() >= 22; }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(server.Trades().size(), 22u);
}

TEST_F(MarketServer, RelayCarriesOnlyGameMessagesBetweenGamesThatAskedForIt) {
    TGame a(server.Port()), b(server.Port()), old(server.Port());
    // The two relay games announce RELAY and log in within one write. The third game never
    // announces it.
    a.Send("FEATURES RELAY ENDMESSAGE" + Login(5555, 0, "A"));
    b.Send("FEATURES RELAY ENDMESSAGE" + Login(5556, 0, "B"));
    old.Send(Login(5557, 0, "Old"));
    // Once the third game has heard of B, all three players are logged in.
    ASSERT_TRUE(old.Hears("ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 0 NAME B"));
    // The first number in each relayed message must be the sender's ID 1. LOGINACCEPT is refused
    // as a relayed message. Targets that are refused: the game without RELAY, the sender itself,
    // and unknown ID 7.
    for (const char* refused : {"RELAY ID 2 INVITE 2 1 0 0 0 0 0 0 0 0 0 0 0 0", // not the sender
                                "RELAY ID 2 LOGINACCEPT 1 2", "RELAY ID 3 DISMISS 1 3",
                                "RELAY ID 1 DISMISS 1 1", "RELAY ID 7 DISMISS 1 7"}) {
        a.Send(QByteArray(refused) + " ENDMESSAGE");
    }
    // The old game cannot take an invitation through the server: the inviter hears it busy.
    a.Send("RELAY ID 3 INVITE 1 3 0 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE");
    // The reply comes back to the inviter as RELAYED with the invitee's ID.
    EXPECT_TRUE(a.Hears("RELAYED ID 3 BUSY 3 1"));
    a.Send("RELAY ID 2 ANSWERPROP 1 2 A ENDMESSAGE");
    // The message reaches the target as RELAYED, with the sender's ID in place of the target's.
    EXPECT_TRUE(b.Hears("RELAYED ID 1 ANSWERPROP 1 2 A"));
    QTest::qWait(100);
    // Counts messages that start with "RELAY", which includes RELAYED. B must have heard only the
    // one answer, and the game without RELAY nothing.
    const auto relayed = [](const TGame& g) {
        return std::count_if(g.heard.begin(), g.heard.end(),
                             [](const QByteArray& m) { return m.startsWith("RELAY"); });
    };
    EXPECT_EQ(relayed(b), 1);
    EXPECT_EQ(relayed(old), 0);
}

TEST(MarketServerLog, WhatClientsWriteIsEscapedAndRateLimited) {
    // A burst of 5 lines, then 1 line a second, with summaries of suppressed lines written every
    // 50 ms.
    TMarketServer server({.logBurst = 5, .logLinesPerSecond = 1, .logSummaryInterval = 50ms});
    QStringList log;
    server.OnLog = [&](const QString& line) { log.append(line); };
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));

    // Escape sequences that would clear the teacher's terminal, and a line break before a
    // forged line, in an unknown keyword and in a name.
    {
        // A loopback address of its own, so that its log lines can be counted apart from the
        // others.
        TGame prankster(server.Port(), "127.0.0.2");
        // An unknown keyword carrying escape sequences, a bell, CR LF and a backslash.
        prankster.Send("\x1b[2J\x1b]0;x\x07\r\nAstrid(id\\x1b) ENDMESSAGE");
        prankster.Send(Login(5556, 1, "\x1b[2J\r\nAstrid (id 1) left"));
    }
    const auto count = [&](const QString& text) {
        return std::count_if(log.begin(), log.end(), [&](auto& l) { return l.contains(text); });
    };
    // Leaving the block closed the socket. Its disconnect line shows that both messages were
    // logged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("127.0.0.2 disconnected") == 1; }, 3000));
    // One connection writing a hundred thousand lines as fast as it can.
    TGame flood(server.Port(), "127.0.0.3");
    QElapsedTimer took;
    took.start();
    QByteArray junk;
    // 100000 copies of a 12-byte unknown message, 1.2 million bytes sent in one write.
    for (int i = 0; i < 100000; ++i) {
        junk += "X ENDMESSAGE";
    }
    flood.Send(junk);
    // Adds up the counts in every summary line for one address.
    const auto suppressed = [&](const char* address) {
        const QRegularExpression summary(QStringLiteral("^%1: … (\\d+) lines suppressed$")
                                             .arg(QRegularExpression::escape(address)));
        qint64 n = 0;
        for (const QString& line : log) {
            const auto match = summary.match(line);
            n += match.hasMatch() ? match.captured(1).toLongLong() : 0;
        }
        return n;
    };
    // Its connection and every message are either written or counted in a summary.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Every message must be either logged as its own line or counted in a summary, and the
            // two together must reach exactly 100000. Up to 30 s is allowed.
            return count(QStringLiteral("127.0.0.3: unknown message X")) +
                       suppressed("127.0.0.3") ==
                   100000;
        },
        30000));
    // Five at once, then one a second.
    EXPECT_LE(count(QStringLiteral("127.0.0.3")) - count(QStringLiteral("lines suppressed")),
              5 + took.elapsed() / 1000 + 1);

    // Others are still heard.
    TGame pupil(server.Port());
    // This login comes from another address and must be logged even though the flood's lines are
    // still being held back.
    pupil.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(pupil.Hears("LOGINACCEPT ID 1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return count(QStringLiteral("Astrid (id 1) entered from 127.0.0.1")) == 1; }, 3000));

    // No logged line may contain a C0 control, DEL or a C1 control character.
    for (const QString& line : log) {
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0);
        })) << line.toStdString();
    }
    // In the log, each control byte appears as \x with two lowercase hex digits, and a backslash
    // is doubled.
    EXPECT_EQ(count(QStringLiteral("127.0.0.2: unknown message "
                                   "\\x1b[2J\\x1b]0;x\\x07\\x0d\\x0aAstrid(id\\\\x1b)")),
              1);
    // The name is written with the same escaping.
    EXPECT_EQ(count(QStringLiteral("\\x1b[2J\\x0d\\x0aAstrid (id 1) left")), 1);
}

TEST(MarketServerLimits, PlayersAreNeverClosedToMakeRoom) {
    // At most 3 clients in all, and at most 2 from one address.
    TMarketServer server({.maxClients = 3, .maxPerAddress = 2});
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    TGame a(server.Port()), b(server.Port());
    a.Send(Login(5555, 1, "Astrid"));
    b.Send(Login(5556, 2, "Bjarne"));
    ASSERT_TRUE(a.Hears("LOGINACCEPT ID 1") && b.Hears("LOGINACCEPT ID 2"));

    const auto refused = [&](const char* from) {
        TGame late(server.Port(), from);
        QSignalSpy closed(&late.socket, &QTcpSocket::disconnected);
        late.Send(Login(5558, 4, "Dagny"));
        EXPECT_TRUE(closed.wait(3000)) << from;
        EXPECT_TRUE(late.heard.isEmpty()) << from;
    };
    // Two players already use this address, so a game without the extension is closed without a
    // word.
    refused("127.0.0.1"); // the address is full of players
    TGame c(server.Port(), "127.0.0.2");
    c.Send(Login(5557, 3, "Cecilie"));
    ASSERT_TRUE(c.Hears("LOGINACCEPT ID 3"));
    // The three players fill the market.
    refused("127.0.0.3"); // the market is full of players
    EXPECT_EQ(server.LoggedInCount(), 3);

    // A game that announces the extension is told why before it is closed.
    TGame told(server.Port(), "127.0.0.4");
    QSignalSpy closed(&told.socket, &QTcpSocket::disconnected);
    // The extension game hears its FEATURES reply and then FULL before it is closed.
    told.Send("FEATURES NOTICES TRADES RELAY ENDMESSAGE" + Login(5559, 5, "Eirik"));
    EXPECT_TRUE(closed.wait(3000));
    EXPECT_EQ(told.heard,
              (QList<QByteArray>{"FEATURES NOTICES TRADES RELAY", "LOGINREFUSED REASON FULL"}));
    EXPECT_EQ(server.LoggedInCount(), 3);
}

// Scripted connections that never log in, from the given loopback addresses in turn.
std::vector<std::unique_ptr<QTcpSocket>> OpenIdle(quint16 port, int count,
                                                  const QStringList& from) {
    // Connections go out in batches of 25. Each batch must finish connecting before the next one
    // starts.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    constexpr int kBatch = 25; // stays inside the listening queue
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // Addresses are used in turn, by i modulo the list size.
        socket->bind(QHostAddress(from[i % from.size()]));
        socket->connectToHost(QHostAddress::LocalHost, port);
        idle.push_back(std::move(socket));
        if ((i + 1) % kBatch == 0 || i + 1 == count) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    // The range covers the current batch only. At i = 24 that is 25 sockets, and
                    // for a count of 510 the last batch holds 10.
                    return std::all_of(idle.end() - ((i % kBatch) + 1), idle.end(), [](auto& s) {
                        // A socket counts as finished when it is connected or already closed by
                        // the server.
                        return s->state() != QAbstractSocket::ConnectingState &&
                               s->state() != QAbstractSocket::HostLookupState;
                    });
                },
                5000));
        }
    }
    return idle;
}

TEST(MarketServerLimits, IdleConnectionsKeepNoPupilOutAndAreClosed) {
    // A short login time, and every arrival written so the test can count them.
    TMarketServer server({.maxClients = 150, .loginTimeout = 1s, .logBurst = 100000});
    // Lines about connections taken in or refused. The large burst keeps any of them from being
    // suppressed.
    int arrivals = 0; // taken in or refused
    server.OnLog = [&](const QString& line) {
        // Each bool adds 0 or 1.
        arrivals += line.startsWith("connection from") || line.startsWith("refused");
    };
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));

    // Five machines, one of them behind the pupils' own address, fill every limit.
    const auto idle = OpenIdle(server.Port(), 500,
                               {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"});
    // All 500 arrivals have been logged, whether they were taken in or refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals >= 500; }, 10000)) << arrivals;
    EXPECT_LE(server.ClientCount(), 150);

    // A pupil from the same address as the idle connections and one from a new address both still
    // log in.
    TGame pupil(server.Port()), other(server.Port(), "127.0.0.9");
    pupil.Send(Login(5555, 1, "Astrid"));
    ASSERT_TRUE(pupil.Hears("LOGINACCEPT ID 1"));
    other.Send(Login(5556, 2, "Bjarne"));
    ASSERT_TRUE(other.Hears("LOGINACCEPT ID 2"));
    EXPECT_TRUE(pupil.Hears("ENTERED ID 2 IP 127.0.0.9 PORT 5556 IMAGE 2 NAME Bjarne"));

    // The idle ones go after the login time, the players stay; one who logs out and lingers
    // is idle again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // After the one-second login time every idle connection is closed.
            return std::all_of(idle.begin(), idle.end(), [](auto& s) {
                return s->state() == QAbstractSocket::UnconnectedState;
            });
        },
        10000));
    QSignalSpy otherClosed(&other.socket, &QTcpSocket::disconnected);
    // After LOGOUT the connection is no longer logged in, so it is closed like an idle one.
    other.Send("LOGOUT");
    EXPECT_TRUE(otherClosed.wait(5000));
    EXPECT_EQ(pupil.socket.state(), QAbstractSocket::ConnectedState);
    // Only the pupil who stayed logged in remains.
    EXPECT_EQ(server.ClientCount(), 1);
    EXPECT_EQ(server.LoggedInCount(), 1);
}

TEST(MarketdProgram, StartsOnTheGivenPortAndStopsCleanlyOnSigterm) {
    QProcess marketd;
    // The game server and the console both listen on port 0, so each gets a free port.
    marketd.start(QStringLiteral(MARKETD_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--bind"),
                   QStringLiteral("127.0.0.1"), QStringLiteral("--console-port"),
                   QStringLiteral("0")});
    ASSERT_TRUE(marketd.waitForStarted(3000));
    QByteArray out;
    // The console link line shows that both listeners are up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            marketd.waitForReadyRead(50);
            out += marketd.readAllStandardOutput();
            return out.contains("console: http://127.0.0.1:");
        },
        5000));
    // The port is read from after the first "port " up to the end of the first line. That line
    // must come first and end with the number, for example "…port 40123\n" gives 40123.
    const quint16 port = static_cast<quint16>(
        out.mid(out.indexOf("port ") + 5, out.indexOf('\n') - out.indexOf("port ") - 5).toUInt());
    {
        TGame game(port);
        game.Send(Login(5555, 0, "Sigrid"));
        EXPECT_TRUE(game.Hears("LOGINACCEPT ID 1"));
    }
    ::kill(static_cast<pid_t>(marketd.processId()), SIGTERM);
    // After SIGTERM the program must exit normally with code 0 and print "stopping".
    ASSERT_TRUE(marketd.waitForFinished(5000));
    EXPECT_EQ(marketd.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(marketd.exitCode(), 0);
    EXPECT_TRUE(marketd.readAllStandardOutput().contains("stopping"));

    QProcess bad;
    // A non-numeric value for any of these options ends the program with exit code 2. The same
    // QProcess is started again once the previous run has finished.
    for (const char* option : {"--port", "--console-port", "--console-bind"}) {
        bad.start(QStringLiteral(MARKETD_PROGRAM),
                  {QString::fromLatin1(option), QStringLiteral("x")});
        ASSERT_TRUE(bad.waitForFinished(5000));
        EXPECT_EQ(bad.exitCode(), 2) << option;
    }
}

TEST(MarketdProgram, AnswersVersionAndHelpWithoutListening) {
    // Both options must print their text and exit with code 0 without ever opening a listener.
    const struct {
        const char* option;
        const char* says;
    } cases[] = {{"--version", "marketd " VALDRASK_VERSION},
                 {"--help", "--port <N>"},
                 {"--help", "--console-port <N>"}};
    for (const auto& c : cases) {
        QProcess marketd;
        marketd.start(QStringLiteral(MARKETD_PROGRAM), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(marketd.waitForFinished(5000)) << c.option;
        EXPECT_EQ(marketd.exitCode(), 0) << c.option;
        const QByteArray out = marketd.readAllStandardOutput();
        EXPECT_TRUE(out.contains(c.says)) << c.option << ": " << out.constData();
        EXPECT_FALSE(out.contains("listening")) << c.option;
    }
}

// The tests run Qt's event loop through qWaitFor, qWait and signal spies, so an application object
// is made before gtest starts.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
