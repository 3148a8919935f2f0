// SPDX-License-Identifier: GPL-3.0-or-later
// Games trading with each other through the real market server, all on loopback sockets in
// this one program.
#include "marketserver.h"
#include "netgame.h"
#include "netmarket/marketconnection.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own TMarketServer on loopback, and Game builds a TNetGame connected to that
// server's port. Tests then step the exchange by hand: an action on one game, then NextCode on the
// other to take the next code its window received.
class NetMarket : public testing::Test {
  protected:
    // Port 0 lets the system choose a free port, so tests never collide over a fixed one; Port()
    // reports the port actually chosen.
    void SetUp() override { ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0)); }

    // The game comes back as a unique_ptr so a test can destroy it with reset() partway through,
    // which is how a player leaving the market is staged.
    std::unique_ptr<TNetGame> Game(const QString& name, int image, const TTrade& goods) {
        return std::make_unique<TNetGame>(name, image, server.Port(), goods);
    }

    // Invites and gets the answer yes: afterwards it is the inviter's turn.
    static void StartTrade(TNetGame& inviter, TNetGame& invited) {
        // The ASSERTs below end only this helper on failure, not the calling test, which then
        // fails on its own next check.
        std::int32_t err = 0;
        TNetMerchant* remote = inviter.Remote(invited.User.Name);
        ASSERT_NE(remote, nullptr);
        // Invite is only called after the state is set to msInviting; the other tests that invite
        // directly do the same.
        inviter.User.SetState(msInviting); // as the market window does
        ASSERT_TRUE(inviter.User.Invite(remote, err));
        ASSERT_EQ(invited.NextCode(), mcInvited);
        ASSERT_TRUE(invited.User.AnswerInvitation(anYes, err));
        ASSERT_EQ(inviter.NextCode(), mcInvitationAccepted);
    }

    TMarketServer server;
};

// Order follows market.Merchants; the tests expect the game's own player first, then the others in
// the order they arrived.
QStringList Names(const TNetMarket& market) {
    QStringList names;
    for (const TMerchant* m : market.Merchants) {
        names.append(m->Name);
    }
    return names;
}

} // namespace

TEST_F(NetMarket, TwoGamesSeeEachOtherAndTradeAsTheRulesSay) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5, 0, 0, 0}, {2, 0, 0, 0, 0, 0}));
    auto bjorn = Game(QStringLiteral("Bjørn Jernside"), 3, Ledger({3, 0, 0, 1, 0, 0}, {0, 0, 2}));
    TNetMerchant* b = astrid->Remote(QStringLiteral("Bjørn Jernside"));
    TNetMerchant* a = bjorn->Remote(QStringLiteral("Astrid"));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // Each game sees the same two merchants, but its own player is listed first.
    EXPECT_EQ(Names(astrid->Market), (QStringList{"Astrid", "Bjørn Jernside"}));
    EXPECT_EQ(Names(bjorn->Market), (QStringList{"Bjørn Jernside", "Astrid"}));
    EXPECT_EQ(b->Image, 3);
    EXPECT_EQ(b->Port, bjorn->Client.ListeningPort());
    EXPECT_EQ(b->ID, bjorn->User.ID);
    // Total holdings before any trade; it is checked again after the trades to show goods moved
    // but none appeared or vanished.
    const TSix total = Sum(Amounts(astrid->Goods), Amounts(bjorn->Goods));

    // The invitation carries each side's ledger to the other.
    StartTrade(*astrid, *bjorn);
    // After the invitation, each game's copy of the other merchant holds a ledger equal to that
    // merchant's own.
    EXPECT_EQ(*a->Goods, astrid->Goods);
    EXPECT_EQ(*b->Goods, bjorn->Goods);
    EXPECT_EQ(astrid->User.State, msMyTurn);
    EXPECT_EQ(bjorn->User.State, msAwaitingProposal);

    // Astrid gives 2 furs for 1 silver; Bjørn sees it from his side and accepts.
    std::int32_t err = 0;
    // An offer is written from the proposer's side: +1 in the first slot and −2 in the third.
    // Bjørn receives it negated, {-1,0,2,...}.
    ASSERT_TRUE(astrid->User.Propose({1, 0, -2, 0, 0, 0}, err));
    ASSERT_EQ(bjorn->NextCode(), mcProposal);
    EXPECT_EQ(bjorn->User.Offer, (TOffer{-1, 0, 2, 0, 0, 0}));
    ASSERT_TRUE(bjorn->User.AnswerProposal(anYes, err));
    ASSERT_EQ(astrid->NextCode(), mcProposalAccepted);
    // Astrid {0,0,5,0,0,0} plus {1,0,-2,0,0,0} gives {1,0,3,0,0,0}; Bjørn {3,0,0,1,0,0} plus
    // {-1,0,2,0,0,0} gives {2,0,2,1,0,0}.
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{1, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Amounts(bjorn->Goods), (TSix{2, 0, 2, 1, 0, 0}));

    // Bjørn's turn: his proposal is denied, and Astrid's counter-proposal accepted.
    ASSERT_TRUE(bjorn->User.Propose({0, 0, 2, -1, 0, 0}, err));
    // Bjørn's {0,0,2,-1,0,0} reaches Astrid as {0,0,-2,1,0,0}. A denial clears Bjørn's offer and
    // leaves both ledgers unchanged.
    ASSERT_EQ(astrid->NextCode(), mcProposal);
    EXPECT_EQ(astrid->User.Offer, (TOffer{0, 0, -2, 1, 0, 0}));
    ASSERT_TRUE(astrid->User.AnswerProposal(anNo, err));
    ASSERT_EQ(bjorn->NextCode(), mcProposalDenied);
    EXPECT_EQ(bjorn->User.Offer, TOffer{});
    // The counter-offer moves one unit each way: Astrid {1,0,3,0} becomes {1,0,2,1}, and Bjørn
    // {2,0,2,1} becomes {2,0,3,0}.
    ASSERT_TRUE(astrid->User.Propose({0, 0, -1, 1, 0, 0}, err));
    ASSERT_EQ(bjorn->NextCode(), mcProposal);
    ASSERT_TRUE(bjorn->User.AnswerProposal(anYes, err));
    ASSERT_EQ(astrid->NextCode(), mcProposalAccepted);
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{1, 0, 2, 1, 0, 0}));
    EXPECT_EQ(Amounts(bjorn->Goods), (TSix{2, 0, 3, 0, 0, 0}));
    // Each side's picture of the other is the other's own ledger, and nothing was lost.
    EXPECT_EQ(*a->Goods, astrid->Goods);
    EXPECT_EQ(*b->Goods, bjorn->Goods);
    EXPECT_EQ(Sum(Amounts(astrid->Goods), Amounts(bjorn->Goods)), total);

    // Chat in cp1252 on the wire, both ways.
    ASSERT_TRUE(astrid->User.SendText(QStringLiteral("Takk for handelen, Bjørn! Æ ø å"), err));
    // Non-ASCII letters must survive the wire encoding in both directions, so the received text is
    // compared exactly.
    ASSERT_EQ(bjorn->NextCode(), mcText);
    EXPECT_EQ(bjorn->User.LastText, QStringLiteral("Takk for handelen, Bjørn! Æ ø å"));
    ASSERT_TRUE(bjorn->User.SendText(QStringLiteral("Vel møtt"), err));
    ASSERT_EQ(astrid->NextCode(), mcText);
    EXPECT_EQ(astrid->User.LastText, QStringLiteral("Vel møtt"));

    // Bjørn ends the trade: both are idle and free for someone else.
    ASSERT_TRUE(bjorn->User.Dismiss(err));
    // Dismissing returns Astrid and Bjørn's merchant entry to msIdle and clears Partner on her
    // side.
    ASSERT_EQ(astrid->NextCode(), mcDismissed);
    EXPECT_EQ(astrid->User.State, msIdle);
    EXPECT_EQ(astrid->User.Partner, nullptr);
    EXPECT_EQ(b->State, msIdle);
    // Astrid's peer socket closes asynchronously, so the test waits for it; Bjørn's is already
    // cleared by Dismiss itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return astrid->Client.PeerSocket == nullptr; }, 3000));
    EXPECT_EQ(bjorn->Client.PeerSocket, nullptr);
    // The roles are reversed for the new trade, which proves both players are free again.
    StartTrade(*bjorn, *astrid);
    // Messages gathers texts a game would show the player; empty means no error appeared during
    // the whole exchange.
    EXPECT_TRUE(astrid->Messages.isEmpty())
        << astrid->Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(bjorn->Messages.isEmpty()) << bjorn->Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NetMarket, AThirdPlayerIsToldBusyAndAPartnerWhoLeavesEndsTheTrade) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}));
    auto bjorn = Game(QStringLiteral("Bjørn"), 2, Ledger({3}));
    auto ceolf = Game(QStringLiteral("Ceolf"), 4, Ledger({0, 2}));
    // Astrid and Bjørn are already in a trade when Ceolf invites her.
    StartTrade(*astrid, *bjorn);

    std::int32_t err = 0;
    TNetMerchant* astridSeenByCeolf = ceolf->Remote(QStringLiteral("Astrid"));
    ASSERT_NE(astridSeenByCeolf, nullptr);
    ceolf->User.SetState(msInviting);
    ASSERT_TRUE(ceolf->User.Invite(astridSeenByCeolf, err));
    // Invite still returns true: the refusal arrives as mcBusy, and Ceolf falls back to msIdle.
    EXPECT_EQ(ceolf->NextCode(), mcBusy);
    EXPECT_EQ(ceolf->User.State, msIdle);

    // The open negotiation did not notice.
    ASSERT_TRUE(astrid->User.Propose({1, 0, -1, 0, 0, 0}, err));
    ASSERT_EQ(bjorn->NextCode(), mcProposal);
    ASSERT_TRUE(bjorn->User.AnswerProposal(anYes, err));
    ASSERT_EQ(astrid->NextCode(), mcProposalAccepted);
    // {0,0,5} plus {1,0,-1} gives {1,0,4}, so the trade went ahead as though Ceolf had never
    // asked.
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{1, 0, 4, 0, 0, 0}));
    // With the accept code taken by NextCode, nothing else is queued; Ceolf's invitation never
    // reached Astrid's window.
    EXPECT_TRUE(astrid->Window.Codes.isEmpty());

    // Bjørn leaves the market in the middle of the trade.
    bjorn.reset();
    // Destroying Bjørn's game drops its connections, and Astrid is told mcDismissed as if he had
    // ended the trade.
    EXPECT_EQ(astrid->NextCode(), mcDismissed);
    EXPECT_EQ(astrid->User.State, msIdle);
    EXPECT_EQ(astrid->User.Partner, nullptr);
    // The market list shrinks only when the server's departure notice arrives, so the test waits
    // for the count to reach 2.
    EXPECT_TRUE(QTest::qWaitFor([&] { return astrid->Market.MerchantCount() == 2; }, 3000));
    EXPECT_EQ(Names(astrid->Market), (QStringList{"Astrid", "Ceolf"}));
    // A short pause gives the server's departure notice time to add a second code if it were going
    // to; the queue must stay empty.
    QTest::qWait(50);
    EXPECT_TRUE(astrid->Window.Codes.isEmpty()) << "told only once";

    // And Astrid can trade again.
    StartTrade(*ceolf, *astrid);
    EXPECT_TRUE(astrid->Messages.isEmpty())
        << astrid->Messages.join(QLatin1Char('|')).toStdString();
}

// Port 1 has no listener and relaying is disabled, so the direct connection fails with no
// fallback. The invitation then ends as mcBusy, and both sides stay idle.
TEST_F(NetMarket, AnUnreachablePlayerCountsAsBusy) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}));
    auto bjorn = Game(QStringLiteral("Bjørn"), 2, Ledger({3}));
    TNetMerchant* b = astrid->Remote(QStringLiteral("Bjørn"));
    ASSERT_NE(b, nullptr);
    b->Port = 1; // nobody listens there
    astrid->Client.RelayAllowed = false;
    std::int32_t err = 0;
    astrid->User.SetState(msInviting);
    ASSERT_TRUE(astrid->User.Invite(b, err));
    EXPECT_EQ(astrid->NextCode(), mcBusy);
    EXPECT_EQ(astrid->User.State, msIdle);
    EXPECT_EQ(b->State, msIdle);
}

// The test waits until Bjørn is known and the server has announced RELAY, then closes both
// listening sockets. The invitation can then only succeed through the relay, which
// PeerSocket->Relay confirms.
TEST_F(NetMarket, GamesThatCannotReachEachOtherTradeThroughTheServer) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}, {2}));
    auto bjorn = Game(QStringLiteral("Bjørn"), 2, Ledger({3, 0, 0, 1}, {0, 0, 2}));
    // Neither game takes connections: every message must go through the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Remote(QStringLiteral("Bjørn")); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Client.ServerHas("RELAY"); }, 3000));
    astrid->Client.ListenSocket->close();
    bjorn->Client.ListenSocket->close();
    const TSix total = Sum(Amounts(astrid->Goods), Amounts(bjorn->Goods));

    StartTrade(*astrid, *bjorn);
    ASSERT_NE(astrid->Client.PeerSocket, nullptr);
    EXPECT_TRUE(astrid->Client.PeerSocket->Relay);
    std::int32_t err = 0;
    ASSERT_TRUE(astrid->User.Propose({1, 0, -2, 0, 0, 0}, err));
    ASSERT_EQ(bjorn->NextCode(), mcProposal);
    ASSERT_TRUE(bjorn->User.AnswerProposal(anYes, err));
    ASSERT_EQ(astrid->NextCode(), mcProposalAccepted);
    ASSERT_TRUE(astrid->User.SendText(QStringLiteral("Takk, Bjørn"), err));
    ASSERT_EQ(bjorn->NextCode(), mcText);
    EXPECT_EQ(bjorn->User.LastText, QStringLiteral("Takk, Bjørn"));
    ASSERT_TRUE(bjorn->User.Dismiss(err));
    ASSERT_EQ(astrid->NextCode(), mcDismissed);

    // {0,0,5} plus {1,0,-2} gives {1,0,3}, the same result as a direct trade.
    EXPECT_EQ(Amounts(astrid->Goods), (TSix{1, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Sum(Amounts(astrid->Goods), Amounts(bjorn->Goods)), total);
    // Both games reported the one trade, and they agree.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.Trades().size() == 1 && server.Trades()[0].reportedByB; }, 3000));
    // Both sides reported the trade to the server, and the two reports do not conflict.
    EXPECT_FALSE(server.Trades()[0].Disputed());
    EXPECT_TRUE(astrid->Messages.isEmpty()) << astrid->Messages.join('|').toStdString();
    EXPECT_TRUE(bjorn->Messages.isEmpty()) << bjorn->Messages.join('|').toStdString();
}

// Gorm has the extension turned off and has no listening socket, so Astrid can reach him neither
// directly nor through the relay.
TEST_F(NetMarket, AnUnreachableGameThatCannotTakeTheRelayCountsAsBusy) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}));
    auto gorm = Game(QStringLiteral("Gorm"), 2, Ledger({3}));
    // The setting is read when the connection is made, so it has to come before that.
    gorm->Client.UseExtension = false; // before its connection is made
    TNetMerchant* g = astrid->Remote(QStringLiteral("Gorm"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Client.ServerHas("RELAY"); }, 3000));
    gorm->Client.ListenSocket->close();
    std::int32_t err = 0;
    astrid->User.SetState(msInviting);
    ASSERT_TRUE(astrid->User.Invite(g, err));
    EXPECT_EQ(astrid->NextCode(), mcBusy);
    EXPECT_EQ(astrid->User.State, msIdle);
    // Gorm's player is shown nothing about the failed invitation.
    EXPECT_TRUE(gorm->Messages.isEmpty()) << gorm->Messages.join('|').toStdString();
}

TEST_F(NetMarket, TheLessonsEventsReachTheGame) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}));
    auto bjorn = Game(QStringLiteral("Bjørn"), 2, Ledger({3}));
    ASSERT_NE(astrid->Remote(QStringLiteral("Bjørn")), nullptr);
    EXPECT_EQ(astrid->Client.State(), TClient::TState::Connected);

    // A second Astrid is refused with a Norwegian explanation and may try another name.
    auto twin = Game(QStringLiteral("ASTRID"), 3, Ledger({}));
    QString taken;
    // The callback is installed after the game is built; the refusal arrives only while qWaitFor
    // runs the event loop, so it is not missed.
    twin->Client.OnNameTaken = [&](const QString& name) { taken = name; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken.isEmpty(); }, 3000));
    EXPECT_EQ(taken, QStringLiteral("ASTRID"));
    EXPECT_EQ(twin->Messages, QStringList{QStringLiteral(
                                  "Navnet «ASTRID» er allerede i bruk på markedet. Velg et annet "
                                  "navn og prøv igjen.")});
    // A refused game keeps an empty market list.
    EXPECT_EQ(twin->Market.MerchantCount(), 0);
    twin->User.Name = QStringLiteral("Astrid den yngre");
    // Logging in again on the same client with a new name is accepted without making a new game.
    twin->Client.Login(&twin->User);
    ASSERT_NE(astrid->Remote(QStringLiteral("Astrid den yngre")), nullptr);
    EXPECT_EQ(twin->Client.State(), TClient::TState::Connected);

    QStringList notices;
    astrid->Client.OnNotice = [&](const QString& text) { notices.append(text); };
    // A server notice reaches the game through OnNotice.
    server.Notify(QStringLiteral("Markedet stenger om fem minutter"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 3000));
    EXPECT_EQ(notices, QStringList{QStringLiteral("Markedet stenger om fem minutter")});

    // Closing empties every list; reopening logs the games in again.
    server.SetOpen(false);
    // Closing the market moves the client to Closed and clears its list. Reopening brings back all
    // three games, each logged in again, with no message shown.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return astrid->Client.State() == TClient::TState::Closed; }, 3000));
    EXPECT_EQ(astrid->Market.MerchantCount(), 0);
    server.SetOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return astrid->Market.MerchantCount() == 3; }, 3000));
    EXPECT_EQ(astrid->Client.State(), TClient::TState::Connected);
    EXPECT_TRUE(astrid->Messages.isEmpty()) << astrid->Messages.join('|').toStdString();
}

// Losing the server: the game shows kLostText, clears its list and goes back to NotConnected.
TEST(NetMarketLostServer, TheGameExplainsAndClearsTheList) {
    auto server = std::make_unique<TMarketServer>();
    ASSERT_TRUE(server->Listen(QHostAddress::LocalHost, 0));
    const quint16 port = server->Port();
    TNetGame astrid(QStringLiteral("Astrid"), 1, port, Ledger({0, 0, 5}));
    TNetGame bjorn(QStringLiteral("Bjørn"), 2, port, Ledger({3}));
    ASSERT_NE(astrid.Remote(QStringLiteral("Bjørn")), nullptr);

    // Destroying the server closes its listening port and every connection.
    server.reset(); // the teacher's machine went away
    ASSERT_TRUE(QTest::qWaitFor([&] { return !astrid.Messages.isEmpty(); }, 3000));
    EXPECT_EQ(astrid.Messages, QStringList{TClient::kLostText});
    EXPECT_EQ(astrid.Market.MerchantCount(), 0);
    EXPECT_EQ(astrid.Client.State(), TClient::TState::NotConnected);

    // Nobody there at all: the connection's own text, then what to do about it.
    TNetGame late(QStringLiteral("Sigrid"), 3, port, Ledger({}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !late.Messages.isEmpty(); }, 3000));
    EXPECT_TRUE(late.Messages[0].startsWith(QStringLiteral("ERROR: ")));
    EXPECT_TRUE(late.Messages[0].endsWith(TClient::kUnreachableText));
}

// Astrid's entry for Bjørn is forced into msProposed to put it out of step. Propose still sends
// the offer and returns true, but reports kErrWrongState in err. The entry's state and offer stay
// as they were, and Bjørn's game still receives mcProposal.
TEST_F(NetMarket, AProposalGoesOutEvenWhenTheStandInRefusesIt) {
    auto astrid = Game(QStringLiteral("Astrid"), 1, Ledger({0, 0, 5}));
    auto bjorn = Game(QStringLiteral("Bjørn"), 2, Ledger({3}));
    StartTrade(*astrid, *bjorn);
    TNetMerchant* b = astrid->Remote(QStringLiteral("Bjørn"));
    b->SetState(msProposed); // out of step with Bjørn's game
    std::int32_t err = 0;
    EXPECT_TRUE(astrid->User.Propose({1, 0, -1, 0, 0, 0}, err));
    EXPECT_EQ(err, kErrWrongState);
    EXPECT_EQ(b->State, msProposed);
    EXPECT_EQ(b->Offer, TOffer{});
    EXPECT_EQ(bjorn->NextCode(), mcProposal);
}

// A plain QTcpServer stands in for the market, so the test controls the exact bytes the game
// reads.
TEST(NetMarketServerMessages, TheClientReadsWhatAServerSends) {
    // A market server played by hand.
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost, 0));
    TNetGame harald(QStringLiteral("Harald Hårfagre"), 1, fake.serverPort(), Ledger({}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.hasPendingConnections(); }, 3000));
    QTcpSocket* game = fake.nextPendingConnection();
    QByteArray heard;
    // Bytes are gathered across reads until the stream ends with ENDMESSAGE.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            heard += game->readAll();
            return heard.endsWith("ENDMESSAGE");
        },
        3000));
    // The game offers the extension first; a server that does not know it just logs in.
    EXPECT_EQ(heard, "FEATURES NOTICES TRADES RELAY ENDMESSAGE"
                     "LOGIN PORT " +
                         QByteArray::number(harald.Client.ListeningPort()) +
                         " IMAGE 1 NAME Harald H\xe5rfagre ENDMESSAGE");

    // Several messages in one piece, two of them unknown, and a departure of nobody: one
    // box for the connection.
    game->write("LOGINACCEPT ID 7 ENDMESSAGE"
                "ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 3 NAME Gamle Kj\xf8pmann ENDMESSAGE"
                "HELLO ENDMESSAGE"
                "LEFT ID 9 ENDMESSAGE"
                "HELLO ENDMESSAGE");
    // Identities stay unique: a second merchant 2, or one with the player's own, is refused.
    game->write("ENTERED ID 2 IP 10.0.0.1 PORT 5557 IMAGE 1 NAME Falsk ENDMESSAGE"
                "ENTERED ID 7 IP 10.0.0.1 PORT 5557 IMAGE 1 NAME Falsk ENDMESSAGE"
                "ENTERED ID 3 IP 10.0.0.3 PORT 5558 IMAGE 5 NAME Sigrid ENDMESSAGE");
    // Three merchants remain after the second write. A second ID 2 and a merchant using the
    // player's own ID 7 are refused, and Sigrid is accepted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harald.Market.MerchantCount() == 3; }, 3000));
    EXPECT_EQ(harald.User.ID, 7);
    EXPECT_EQ(Names(harald.Market), (QStringList{"Harald Hårfagre", "Gamle Kjøpmann", "Sigrid"}));
    const auto* gamle = dynamic_cast<const TNetMerchant*>(harald.Market.MerchantAt(1));
    ASSERT_NE(gamle, nullptr);
    EXPECT_EQ(gamle->ID, 2);
    EXPECT_EQ(gamle->Image, 3);
    EXPECT_EQ(gamle->Port, 5556);
    EXPECT_EQ(gamle->Address, QStringLiteral("127.0.0.1"));
    // Two unknown HELLOs and the departure of an absent ID 9 produce a single message box.
    EXPECT_EQ(harald.Messages, QStringList{"Unknown message: HELLO"});
    EXPECT_EQ(harald.Client.State(), TClient::TState::Connected);
    // The fake server never answered FEATURES, so the client treats it as a server without the
    // extension.
    EXPECT_FALSE(harald.Client.ServerExtended());

    game->write("LEFT ID 2 ENDMESSAGE");
    EXPECT_TRUE(QTest::qWaitFor([&] { return harald.Market.MerchantCount() == 2; }, 3000));
    // The market still lists Harald and Sigrid, but the client's own list holds only Sigrid, the
    // one other merchant.
    EXPECT_EQ(harald.Client.Merchants.size(), 1u);
}

TEST(NetMarketFull, AGameThereIsNoRoomForIsToldSoInNorwegian) {
    // With maxClients set to 1, Astrid takes the only place.
    TMarketServer server({.maxClients = 1});
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    TNetGame astrid(QStringLiteral("Astrid"), 1, server.Port(), Ledger({0, 0, 5}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return astrid.Client.State() == TClient::TState::Connected; }, 3000));

    TNetGame bjorn(QStringLiteral("Bjørn"), 2, server.Port(), Ledger({3}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bjorn.Messages.isEmpty(); }, 3000));
    // Bjørn receives the Norwegian "market full" text and stays NotConnected, and the server still
    // counts one login.
    EXPECT_EQ(bjorn.Messages, QStringList{QStringLiteral("Markedet er fullt: det er ikke plass til "
                                                         "flere akkurat nå. Prøv igjen om litt.")});
    EXPECT_EQ(bjorn.Client.State(), TClient::TState::NotConnected);
    EXPECT_EQ(server.LoggedInCount(), 1);
}
