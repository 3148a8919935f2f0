// SPDX-License-Identifier: GPL-3.0-or-later
// Another game played by hand on a raw socket: the exact bytes on the wire, and what the
// client does with messages that are cut, glued, lying or hostile.
#include "marketserver.h"
#include "netgame.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

QByteArray N(std::int32_t n) {
    return QByteArray::number(n);
}

class PeerProtocol : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        astrid = std::make_unique<TNetGame>(QStringLiteral("Astrid"), 1, server.Port(),
                                            Ledger({0, 0, 5, 0, 0, 0}, {2, 0, 0, 0, 0, 0}));
        // Hake logs in by hand, so that Astrid's game knows his identity.
        hakeAtServer = std::make_unique<TRawPeer>(server.Port());
        hakeAtServer->Send("LOGIN PORT 6000 IMAGE 4 NAME Hake ENDMESSAGE");
        ASSERT_TRUE(hakeAtServer->Hears(" ENDMESSAGE"));
        hake = astrid->Remote(QStringLiteral("Hake"));
        ASSERT_NE(hake, nullptr);
        h = N(hake->ID);
        a = N(astrid->User.ID);
    }

    std::unique_ptr<TRawPeer> CallAstrid(const QHostAddress& from = QHostAddress::LocalHost) {
        return std::make_unique<TRawPeer>(static_cast<quint16>(astrid->Client.ListeningPort()),
                                          from);
    }

    // Hake invites with 3 silver and a need of 4 furs, and Astrid says yes.
    std::unique_ptr<TRawPeer> TradeWithHake(const QHostAddress& from = QHostAddress::LocalHost) {
        auto peer = CallAstrid(from);
        peer->Send("INVITE " + h + " " + a + " 3 0 0 0 0 0 0 0 4 0 0 0 ENDMESSAGE");
        EXPECT_EQ(astrid->NextCode(), mcInvited);
        std::int32_t err = 0;
        EXPECT_TRUE(astrid->User.AnswerInvitation(anYes, err));
        EXPECT_TRUE(peer->Hears("ANSWERINV " + a + " " + h + " A "));
        return peer;
    }

    TMarketServer server;
    std::unique_ptr<TNetGame> astrid;
    std::unique_ptr<TRawPeer> hakeAtServer;
    TNetMerchant* hake = nullptr;
    QByteArray h, a;
};

} // namespace

TEST_F(PeerProtocol, MessagesTravelByteForByteAndArriveWholeWhenCutOrGlued) {
    auto peer = CallAstrid();
    // The invitation arrives one byte at a time.
    peer->SendByteByByte("INVITE " + h + " " + a + " 3 0 0 0 0 0 0 0 4 0 0 0 ENDMESSAGE");
    ASSERT_EQ(astrid->NextCode(), mcInvited);
    EXPECT_EQ(*hake->Goods, Ledger({3, 0, 0, 0, 0, 0}, {0, 0, 4, 0, 0, 0}));
    std::int32_t err = 0;
    ASSERT_TRUE(astrid->User.AnswerInvitation(anYes, err));
    ASSERT_TRUE(peer->Hears("ANSWERINV " + a + " " + h + " A 0 0 5 0 0 0 2 0 0 0 0 0 ENDMESSAGE"));

    // A proposal and a chat text glued together: both arrive, in order. Hake asks for more
    // furs than Astrid holds, so her acceptance cannot be carried out and goes out as "D".
    peer->Send("PROPOSE " + h + " " + a + " -1 0 9 0 0 0 ENDMESSAGE" + "TEXTMESSAGE " + h + " " +
               a + " Hei p\xe5 deg ENDMESSAGE");
    ASSERT_EQ(astrid->NextCode(), mcProposal);
    ASSERT_EQ(astrid->NextCode(), mcText);
    EXPECT_EQ(astrid->User.Offer, (TOffer{1, 0, -9, 0, 0, 0}));
    EXPECT_EQ(astrid->User.LastText, QStringLiteral("Hei på deg"));
    EXPECT_FALSE(astrid->User.AnswerProposal(anYes, err));
    EXPECT_EQ(err, kErrOfferOutOfRange);
    ASSERT_TRUE(astrid->User.AnswerProposal(anNo, err));
    ASSERT_TRUE(peer->Hears("ANSWERPROP " + a + " " + h + " D "));
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{0, 0, 5, 0, 0, 0}));

    // Astrid gives 2 furs for 1 silver: her own view travels.
    ASSERT_TRUE(astrid->User.Propose({1, 0, -2, 0, 0, 0}, err));
    ASSERT_TRUE(peer->Hears("PROPOSE " + a + " " + h + " 1 0 -2 0 0 0 ENDMESSAGE"));
    // A proposal out of turn changes nothing; then the acceptance, split in two, with a
    // lower-case answer.
    peer->Send("PROPOSE " + h + " " + a + " 0 0 3 0 0 0 ENDMESSAGE");
    peer->Send("ANSWERPROP " + h);
    QTest::qWait(20);
    peer->Send(" " + a + " a ");
    ASSERT_EQ(astrid->NextCode(), mcProposalAccepted);
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{1, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Amounts(*hake->Goods), (TSix{2, 0, 2, 0, 0, 0}));

    ASSERT_TRUE(astrid->User.SendText(QStringLiteral("Skål"), err));
    ASSERT_TRUE(peer->Hears("TEXTMESSAGE " + a + " " + h + " Sk\xe5l ENDMESSAGE"));
    ASSERT_TRUE(astrid->User.Dismiss(err));
    ASSERT_TRUE(peer->Hears("DISMISS " + a + " " + h + " ENDMESSAGE"));
    EXPECT_TRUE(peer->Closed()) << "the game closes a conversation it ended";
    EXPECT_TRUE(astrid->Messages.isEmpty());
}

TEST_F(PeerProtocol, ASecondCallerDuringATradeHearsBusyAndTheTradeGoesOn) {
    auto peer = TradeWithHake();
    auto second = CallAstrid();
    second->Send("INVITE " + h + " " + a + " 0 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE");
    EXPECT_TRUE(second->Hears("BUSY " + a + " " + h + " ENDMESSAGE"));
    EXPECT_TRUE(second->Closed());
    peer->Send("PROPOSE " + h + " " + a + " 0 0 1 0 0 0 ENDMESSAGE");
    EXPECT_EQ(astrid->NextCode(), mcProposal);
    EXPECT_EQ(astrid->User.Partner, hake);
    EXPECT_TRUE(astrid->Messages.isEmpty());
}

TEST_F(PeerProtocol, ASilentCallerIsHungUpOnSoThatOthersCanCall) {
    astrid->Client.GreetingTimeout = 100;
    auto silent = CallAstrid();
    EXPECT_TRUE(silent->Closed());
    auto peer = TradeWithHake();
    EXPECT_EQ(astrid->User.Partner, hake);
    EXPECT_TRUE(astrid->Messages.isEmpty());
}

TEST_F(PeerProtocol, CallersThatHaveNotInvitedDoNotMakeThePlayerBusy) {
    // One caller says nothing, one stops in the middle of its invitation; both stay open.
    const QHostAddress elsewhere(QStringLiteral("127.0.0.2"));
    auto silent = CallAstrid(elsewhere);
    auto halfway = CallAstrid(elsewhere);
    halfway->Send("INVITE " + h + " " + a + " 3 0 0");
    QTest::qWait(50);
    auto peer = TradeWithHake();
    EXPECT_FALSE(peer->heard.contains("BUSY"));
    EXPECT_EQ(astrid->User.Partner, hake);
    EXPECT_EQ(silent->socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(astrid->Messages.isEmpty());
    // Once the trade is under way a caller's invitation hears that she is busy.
    halfway->Send(" 0 0 0 0 0 0 0 0 0 ENDMESSAGE");
    EXPECT_TRUE(halfway->Hears("BUSY " + a + " " + h + " ENDMESSAGE"));
}

TEST_F(PeerProtocol, AFloodOfConnectionsFromOneAddressGivesOneBoxAndSparesOtherAddresses) {
    astrid->Client.ConnectionBurstTime = 600000; // the whole test is one burst
    const QByteArray zeros = " 0 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE";
    for (int i = 0; i < 300; ++i) {
        auto peer = CallAstrid();
        peer->Send("INVITE 999 " + a + zeros);
        ASSERT_TRUE(peer->Closed());
    }
    EXPECT_EQ(astrid->Messages.join('|').toStdString(), "From ID not found: 999");
    // Past the limit even a proper invitation from there is closed unread.
    auto more = CallAstrid();
    more->Send("INVITE " + h + " " + a + zeros);
    EXPECT_TRUE(more->Closed());
    EXPECT_TRUE(more->heard.isEmpty());
    EXPECT_TRUE(astrid->Window.Codes.isEmpty());

    // Another address is heard: its lie is shown, and its invitation leads to a trade.
    const QHostAddress elsewhere(QStringLiteral("127.0.0.2"));
    auto liar = CallAstrid(elsewhere);
    liar->Send("INVITE 998 " + a + zeros);
    EXPECT_TRUE(liar->Closed());
    EXPECT_EQ(astrid->Messages.join('|').toStdString(),
              "From ID not found: 999|From ID not found: 998");
    auto peer = TradeWithHake(elsewhere);
    EXPECT_EQ(astrid->User.Partner, hake);
}

TEST_F(PeerProtocol, ALyingMessageIsReportedOnceAndEndsThatConnectionOnly) {
    struct TCase {
        QByteArray message;
        QString box;
    };
    const QByteArray zeros = " 0 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE";
    const QList<TCase> cases = {
        {"INVITE 999 " + a + zeros, "From ID not found: 999"},
        {"INVITE " + a + " " + a + zeros, "From ID not found: " + a},
        {"INVITE " + h + " 999" + zeros, "To ID not found: 999"},
        {"INVITE " + h + " " + a + " 1 2 3 ENDMESSAGE", "INVITE: Wrong parameters"},
        {"INVITE " + h + " " + a + " 70000 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE",
         "INVITE: Wrong parameters"},
        {"INVITE " + h + " " + a + " -1 0 0 0 0 0 0 0 0 0 0 0 ENDMESSAGE",
         "INVITE: Wrong parameters"},
        // More of a kind than any village holds.
        {"INVITE " + h + " " + a + " 0 0 0 0 0 1000 0 0 0 0 0 0 ENDMESSAGE",
         "INVITE: Wrong parameters"},
        {"PROPOSE " + h + " " + a + " 1 0 0 0 0 0 ENDMESSAGE", "Message not allowed: PROPOSE"},
        {"HELLO " + h + " " + a + " ENDMESSAGE", "Unknown merchant message - " + h + " " + a},
        {QByteArray(9000, 'x'), "Unknown merchant message - (no end after 8192 bytes)"},
    };
    // Every case is heard and has its box: the limits on one address are tested above.
    astrid->Client.FaultQuietTime = 0;
    astrid->Client.ConnectionBurst = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message.left(60).toStdString());
        astrid->Messages.clear();
        auto peer = CallAstrid();
        peer->Send(c.message + c.message); // the same lie twice: one box
        EXPECT_TRUE(peer->Closed());
        EXPECT_EQ(astrid->Messages, QStringList{c.box});
        EXPECT_EQ(astrid->User.State, msIdle);
        EXPECT_EQ(Amounts(astrid->Goods), (TSix{0, 0, 5, 0, 0, 0}));
    }
    // During a trade a malformed message ends it; the window is told once.
    auto peer = TradeWithHake();
    astrid->Messages.clear();
    peer->Send("PROPOSE " + h + " " + a + " 1 2 ENDMESSAGE");
    EXPECT_TRUE(peer->Closed());
    EXPECT_EQ(astrid->Messages, QStringList{"PROPOSE: Wrong parameters"});
    EXPECT_EQ(astrid->NextCode(), mcDismissed);
    EXPECT_EQ(astrid->User.State, msIdle);
    EXPECT_EQ(astrid->User.Partner, nullptr);
}

TEST_F(PeerProtocol, AHostilePeerNeitherCrashesTheGameNorMakesOrDestroysGoods) {
    constexpr int kRounds = 120; // connections, each with a dozen messages
    std::mt19937 random(20260);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto number = [&] {
        static const std::int32_t edges[] = {0, 1, -1, 65535, 65536, -65536, 2147483647};
        return pick(6) == 0 ? N(edges[pick(7)]) : N(pick(7) - 3);
    };
    const auto id = [&] {
        const int r = pick(40);
        return r == 0 ? a : r == 1 ? N(pick(100)) : r == 2 ? QByteArray("x") : QByteArray();
    };
    const auto numbers = [&](int count) {
        QByteArray words;
        for (int i = 0; i < count; ++i) {
            words += number() + ' ';
        }
        return words;
    };
    const auto lie = [&]() -> QByteArray {
        // Mostly from Hake to Astrid, now and then in someone else's name.
        const QByteArray from = id(), to = id();
        const QByteArray head =
            " " + (from.isEmpty() ? h : from) + " " + (to.isEmpty() ? a : to) + " ";
        switch (pick(12)) {
        case 0:
        case 9:
        case 10:
            return "PROPOSE" + head + numbers(pick(8) == 0 ? pick(9) : 6) + "ENDMESSAGE";
        case 1:
            return "ANSWERPROP" + head + (pick(2) == 0 ? "A " : "D ");
        case 2:
            return "ANSWERINV" + head + "A " + numbers(12) + "ENDMESSAGE";
        case 3:
            return "INVITE" + head + numbers(12) + "ENDMESSAGE";
        case 4:
            return "TEXTMESSAGE" + head + "ENDMESSAGE ENDMESSAGE";
        case 5:
            return "DISMISS" + head + "ENDMESSAGE";
        case 6:
            return "BUSY" + head + "ENDMESSAGE";
        case 7:
            return "LOGOUT";
        default: {
            QByteArray junk(pick(40), '\0');
            for (char& c : junk) {
                c = static_cast<char>(pick(256));
            }
            return junk;
        }
        }
    };

    // Astrid's window: says yes to everything and offers one unit for one unit when it is
    // her turn. After every event her goods and her picture of Hake's add up as before.
    TSix together{};
    std::int32_t err = 0;
    astrid->Window.OnEvent = [&](int code) {
        if (code == mcInvited) {
            astrid->User.AnswerInvitation(anYes, err);
            together = Sum(Amounts(astrid->Goods), Amounts(*hake->Goods));
        } else if (astrid->User.Partner == hake) {
            EXPECT_EQ(Sum(Amounts(astrid->Goods), Amounts(*hake->Goods)), together);
        }
        if (code == mcProposal && !astrid->User.AnswerProposal(anYes, err)) {
            astrid->User.AnswerProposal(anNo, err);
        }
        if (astrid->User.State == msMyTurn && astrid->Goods.Amount(gkFurs) > 0 &&
            hake->Goods->Amount(gkSilver) > 0) {
            astrid->User.Propose({1, 0, -1, 0, 0, 0}, err);
        }
    };
    astrid->Client.ConnectionBurst = kRounds + 1; // each round must be heard
    for (int round = 0; round < kRounds; ++round) {
        // One connection at a time: on a loaded machine the game may not yet have let the
        // last one go, and a second caller during a trade is another test's matter.
        ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Client.PeerSocket == nullptr; }, 3000))
            << "round " << round;
        auto peer = CallAstrid();
        QByteArray stream = "INVITE " + h + " " + a + " " + N(pick(4)) + " 0 0 0 0 0 0 0 " +
                            N(pick(4)) + " 0 0 0 ENDMESSAGE";
        for (int i = 0; i < 12; ++i) {
            stream += pick(2) == 0 ? lie() : "ANSWERPROP " + h + " " + a + " A ";
        }
        // Sent in random pieces, some the size of one byte.
        for (qsizetype at = 0;
             at < stream.size() && peer->socket.state() == QAbstractSocket::ConnectedState;) {
            const qsizetype piece = 1 + pick(pick(2) == 0 ? 2 : 60);
            peer->Send(stream.mid(at, piece));
            at += piece;
            QTest::qWait(pick(3) == 0 ? 2 : 0);
        }
        QTest::qWait(5);
    }
    QTest::qWait(50);
    // Whatever was traded moved between the two ledgers.
    EXPECT_EQ(Sum(Amounts(astrid->Goods), Amounts(*hake->Goods)), together);
    EXPECT_LE(astrid->Messages.size(), kRounds) << "at most one box per connection";

    // The game still works: a fair trade with Hake goes through.
    astrid->Window.OnEvent = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Client.PeerSocket == nullptr; }, 3000));
    astrid->Window.Codes.clear();
    ASSERT_EQ(astrid->User.State, msIdle);
    auto peer = TradeWithHake();
    EXPECT_EQ(astrid->User.Partner, hake);
}
