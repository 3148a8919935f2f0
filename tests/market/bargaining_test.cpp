// SPDX-License-Identifier: GPL-3.0-or-later
// How a computer merchant values exchanges and finds its own proposals, and how it acts
// on each tick of its timer.
#include "ledgers.h"
#include "market/bargaining.h"
#include "market/cpumerchant.h"
#include "market/merchant.h"
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Bargaining, ShortagePenaltyGrowsByTwoPerUnit) {
    EXPECT_EQ(ShortagePenalty(3), 0);
    EXPECT_EQ(ShortagePenalty(0), 0);
    EXPECT_EQ(ShortagePenalty(-1), -6);
    EXPECT_EQ(ShortagePenalty(-2), -14);
    EXPECT_EQ(ShortagePenalty(-3), -24);
    EXPECT_EQ(ShortagePenalty(-65535), -65535LL * 65540LL); // no 32-bit wrap
}

TEST(Bargaining, ValuationExamples) {
    const struct {
        const char* what;
        TSix amounts, demands, offer;
        std::int64_t gain;
        TAnswer answer;
    } cases[] = {
        {"one unit of surplus",
         {3, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         1,
         anYes},
        {"one unit beyond a met need",
         {2, 0, 0, 0, 0, 0},
         {2, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 1},
         1,
         anYes},
        {"taking one from a kind short by 1",
         {0, 0, 1, 0, 0, 0},
         {0, 0, 2, 0, 0, 0},
         {0, 0, -1, 0, 0, 0},
         -8,
         anNo},
        {"short by 1 more, one shortage of 1 closed",
         {0, 1, 1, 0, 0, 0},
         {0, 2, 2, 0, 0, 0},
         {0, 1, -1, 0, 0, 0},
         -2,
         anNo},
        {"short by 1 more, a shortage of 2 eased",
         {0, 0, 1, 0, 0, 0},
         {0, 0, 2, 0, 2, 0},
         {0, 0, -1, 0, 1, 0},
         0,
         anYes},
        {"short by 1 more for 8 surplus units",
         {0, 0, 1, 0, 0, 0},
         {0, 0, 2, 0, 0, 0},
         {0, 0, -1, 0, 0, 8},
         0,
         anNo},
        {"empty proposal", {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}, {}, 0, anYes},
        {"closing a shortage of 2",
         {5, 0, 0, 0, 0, 0},
         {1, 0, 2, 0, 0, 0},
         {-1, 0, 2, 0, 0, 0},
         13,
         anYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TTrade own = Ledger(c.amounts, c.demands);
        EXPECT_EQ(Gain(own, Offer(c.offer)), c.gain);
        EXPECT_EQ(Evaluate(own, Offer(c.offer)), c.answer);
    }
}

TEST(Bargaining, ShortageOrderIsStableAndCountsShortKinds) {
    const TShortageOrder order = ShortageOrder(Ledger({5, 1, 2, 0, 1, 2}, {1, 2, 2, 3, 2, 2}));
    EXPECT_EQ(order.ShortCount, 3);
    EXPECT_EQ(order.Kinds, (std::array<TGoodsKind, 6>{gkIron, gkAmber, gkJewellery, gkFurs,
                                                      gkWeapons, gkSilver}));
}

TEST(Bargaining, FindOfferAsksForOneUnit) {
    const struct {
        const char* what;
        TSix amounts, demands, partner;
        bool found;
        TSix expected; // all 0: any single unit of silver or amber
    } cases[] = {
        {"needs met: one unit of a kind both hold",
         {1, 1, 0, 0, 0, 0},
         {1, 1, 0, 0, 0, 0},
         {3, 3, 3, 0, 0, 0},
         true,
         {}},
        {"the shortage it holds some of",
         {2, 0, 1, 0, 0, 0},
         {0, 0, 3, 0, 0, 0},
         {3, 0, 3, 0, 0, 0},
         true,
         {0, 0, 1, 0, 0, 0}},
        {"partner holds none of its kinds",
         {2, 0, 1, 0, 0, 0},
         {0, 0, 3, 0, 0, 0},
         {0, 4, 0, 4, 4, 4},
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            RandSeed(seed);
            TOffer w{};
            EXPECT_EQ(FindOffer(Ledger(c.amounts, c.demands), Ledger(c.partner), w), c.found);
            if (!c.found) {
                continue;
            }
            if (c.expected == TSix{}) {
                EXPECT_EQ(w[gkSilver] + w[gkAmber], 1);
                EXPECT_EQ(w[gkFurs], 0);
            } else {
                EXPECT_EQ(w, Offer(c.expected));
            }
        }
    }
}

namespace {

// A denied offer, the merchant's ledger and the partner's, and the counter-proposal expected.
struct TCounterCase {
    const char* what;
    TSix amounts, demands, partner, denied;
    bool found;
    TSix expected;
};

// Each case's counter-proposal, which must also fit both ledgers.
template <std::size_t N> void ExpectCounters(const TCounterCase (&cases)[N]) {
    for (const TCounterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTrade own = Ledger(c.amounts, c.demands);
        const TTrade partner = Ledger(c.partner);
        TOffer w = Offer(c.denied);
        EXPECT_EQ(Counter(own, partner, w), c.found);
        if (c.found) {
            EXPECT_EQ(w, Offer(c.expected));
            EXPECT_TRUE(FitsLedger(w, own));
            EXPECT_TRUE(FitsLedger(Negated(w), partner));
        }
    }
}

} // namespace

TEST(Bargaining, CounterAsksForAShortKindAndPaysWithSurplus) {
    const TCounterCase cases[] = {
        {"pays with its surplus",
         {5, 0, 0, 0, 0, 0},
         {1, 0, 2, 0, 0, 0},
         {0, 0, 3, 0, 0, 0},
         {-1, 0, 0, 0, 0, 0},
         true,
         {-3, 0, 2, 0, 0, 0}},
        // The partner already asked 2 of the 3 furs; the merchant adds only the one left.
        {"never gives more than it holds",
         {0, 0, 3, 0, 0, 0},
         {2, 0, 0, 0, 0, 0},
         {5, 0, 0, 0, 0, 0},
         {0, 0, -2, 0, 0, 0},
         true,
         {2, 0, -3, 0, 0, 0}},
        // The partner offered its one fur already: there are no more furs to ask for.
        {"never asks for more than the partner holds",
         {5, 0, 0, 0, 0, 0},
         {1, 0, 2, 0, 0, 0},
         {0, 0, 1, 0, 0, 0},
         {-5, 0, 1, 0, 0, 0},
         false,
         {}},
        {"partner holds none of the short kinds",
         {5, 0, 0, 0, 0, 0},
         {1, 0, 2, 0, 0, 0},
         {4, 4, 0, 4, 4, 4},
         {},
         false,
         {}},
        {"nothing short",
         {5, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {4, 4, 4, 4, 4, 4},
         {-1, 1, 0, 0, 0, 0},
         false,
         {}},
    };
    ExpectCounters(cases);
}

// The partner's denied proposal asks the merchant for units of a kind it is short of (a
// negative entry). What the merchant asks for in return of a short kind k is
// Add = max(0, min(-S(k), partner's amount of k - what the proposal already gives of k)):
// units the proposal asks of the merchant are no stock of the partner's and raise nothing.
// Worked out by hand with Gain (penalty P(t) = -(t - 5)t for t < 0): P(-1) = -6,
// P(-2) = -14, P(-3) = -24, P(-4) = -36, P(-5) = -50, P(-6) = -66.
TEST(Bargaining, CounterAsksForNoMoreOfAShortKindThanThePartnerHolds) {
    const TCounterCase cases[] = {
        // S = (-4, 0, 4, ...). Silver: Add = min(4, 2) = 2, W = 1, G = P(-3) - P(-4) = 12.
        // Paid with 2 furs. (Counting the asked unit as the partner's gave Add = 3: 3 silver
        // asked of a partner holding 2, and 3 furs paid.)
        {"asked for one of the short silver; the partner holds 2",
         {1, 0, 4, 0, 0, 0},
         {5, 0, 0, 0, 0, 0},
         {2, 0, 0, 0, 0, 0},
         {-1, 0, 0, 0, 0, 0},
         true,
         {1, 0, -2, 0, 0, 0}},
        // S = (-4, -3, 4, ...). Silver: Add = min(4, 1) = 1, W = (0, ...), G = 0. Amber:
        // Add = min(3, 2) = 2, W = (-1, 2, ...): P(-5) - P(-4) + P(-1) - P(-3) = -14 + 18 = 4.
        // Amber is asked for, 2 furs paid. (Silver's Add of 2 gave G = 12 and took silver.)
        {"asked for a short kind; another short kind is the better ask",
         {1, 0, 4, 0, 0, 0},
         {5, 3, 0, 0, 0, 0},
         {1, 2, 0, 0, 0, 0},
         {-1, 0, 0, 0, 0, 0},
         true,
         {-1, 2, -2, 0, 0, 0}},
        // S = (-4, 0, 4, 0, 0, 0). Silver: Add = min(4, 0) = 0, G = Gain(W) = P(-6) - P(-4)
        // + 1 = -29: nothing to ask for, the trade ends. (Add = 2 cancelled the asked silver
        // and paid 2 furs for the partner's jewel.)
        {"asked for the short silver; the partner holds none",
         {2, 0, 4, 0, 0, 0},
         {6, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 1, 0},
         {-2, 0, 0, 0, 1, 0},
         false,
         {}},
        // S = (-2, 0, 4, ...). Silver: Add = min(2, 5) = 2 (the shortage binds), W = 1,
        // G = P(-1) - P(-2) = 8; 2 furs paid. The same as before the fix.
        {"asked for the short silver; the shortage is the limit",
         {1, 0, 4, 0, 0, 0},
         {3, 0, 0, 0, 0, 0},
         {5, 0, 0, 0, 0, 0},
         {-1, 0, 0, 0, 0, 0},
         true,
         {1, 0, -2, 0, 0, 0}},
        // The proposal gives 1 of the partner's 3 silver: Add = min(4, 3 - 1) = 2, W = 3,
        // G = P(-1) - P(-4) - 3 = 27. Furs: surplus 4 but only 4 - 3 = 1 left to give.
        // (The rule's plain min(4, 3) = 3 would ask for 4 silver of a partner holding 3.)
        {"the proposal already gives some of the short silver",
         {1, 0, 4, 0, 0, 0},
         {5, 0, 0, 0, 0, 0},
         {3, 0, 0, 0, 0, 0},
         {1, 0, -3, 0, 0, 0},
         true,
         {3, 0, -4, 0, 0, 0}},
    };
    ExpectCounters(cases);
}

namespace {

// A computer merchant trading with a plain merchant that stands for the player.
struct TCPUTrade {
    TTrade cpuGoods = Ledger({5, 0, 0, 0, 0, 0}, {1, 0, 2, 0, 0, 0});
    TTrade playerGoods = Ledger({0, 0, 3, 0, 0, 0});
    TCPUMerchant cpu{&cpuGoods, QStringLiteral("Gorm")};
    TMerchant player{&playerGoods, QStringLiteral("Høvding")};
    std::int32_t err = 99;

    TCPUTrade() {
        player.Invite(&cpu, err);
        cpu.Tick();
    }
};

} // namespace

TEST(CPUMerchant, TimerRunsFromCreationAndAfterEachEvent) {
    TTrade goods;
    TCPUMerchant cpu(&goods, QStringLiteral("Gorm"));
    EXPECT_TRUE(cpu.Timer.isActive());
    EXPECT_EQ(cpu.Timer.interval(), 1000);
    cpu.Tick(); // idle: only stops the timer
    EXPECT_FALSE(cpu.Timer.isActive());
    EXPECT_EQ(cpu.State, msIdle);

    TMerchant player(&goods, QStringLiteral("Høvding"));
    std::int32_t err = 99;
    ASSERT_TRUE(player.Invite(&cpu, err));
    EXPECT_TRUE(cpu.Timer.isActive());
}

TEST(CPUMerchant, AcceptsAnInvitationAndAnswersByValue) {
    TCPUTrade t;
    EXPECT_EQ(t.cpu.State, msAwaitingProposal);
    EXPECT_EQ(t.player.State, msMyTurn);

    // 5 silver for 1 fur leaves it short of silver: denied, the proposal kept.
    ASSERT_TRUE(t.player.Propose(Offer({5, 0, -1, 0, 0, 0}), t.err));
    t.cpu.Tick();
    EXPECT_EQ(t.player.State, msAwaitingProposal);
    EXPECT_EQ(t.cpu.Offer, Offer({-5, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Amounts(t.playerGoods), (TSix{0, 0, 3, 0, 0, 0}));

    // Its counter-proposal asks for the two furs it lacks and offers the five silver that
    // were asked, all it has to give.
    EXPECT_TRUE(t.cpu.Timer.isActive());
    t.cpu.Tick();
    EXPECT_EQ(t.player.State, msProposalReceived);
    EXPECT_EQ(t.player.Offer, Offer({5, 0, -3, 0, 0, 0}));
    ASSERT_TRUE(t.player.AnswerProposal(anYes, t.err));
    EXPECT_EQ(Amounts(t.playerGoods), (TSix{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Amounts(t.cpuGoods), (TSix{0, 0, 3, 0, 0, 0}));

    // 2 silver for 1 fur is a good deal for it.
    ASSERT_TRUE(t.player.Propose(Offer({-2, 0, 1, 0, 0, 0}), t.err));
    t.cpu.Tick();
    EXPECT_EQ(Amounts(t.cpuGoods), (TSix{2, 0, 2, 0, 0, 0}));
    EXPECT_EQ(t.cpu.State, msMyTurn);
}

TEST(CPUMerchant, EndsTheTradeWhenItHasNothingToAsk) {
    TCPUTrade t;
    t.playerGoods = Ledger({0, 4, 0, 0, 0, 0}); // none of what it holds or lacks
    ASSERT_TRUE(t.player.Propose(TOffer{}, t.err));
    t.cpu.Tick(); // an empty proposal leaves it no worse off: accepted
    ASSERT_EQ(t.player.State, msAwaitingProposal);
    t.cpu.Tick(); // its turn with an empty offer: nothing to ask for
    EXPECT_EQ(t.cpu.State, msIdle);
    EXPECT_EQ(t.player.State, msIdle);
    EXPECT_EQ(t.player.Partner, nullptr);
}

TEST(CPUMerchant, DeniesAnExchangeItsLedgerCannotTake) {
    TCPUTrade t;
    // It would receive a unit of silver beyond 65535.
    t.cpuGoods.SetAmount(gkSilver, 65535);
    t.playerGoods.SetAmount(gkSilver, 1);
    ASSERT_TRUE(t.player.Propose(Offer({-1, 0, 0, 0, 0, 0}), t.err));
    t.cpu.Tick();
    EXPECT_EQ(t.player.State, msAwaitingProposal); // answered, not left waiting
    EXPECT_EQ(t.cpuGoods.Amount(gkSilver), 65535);
    EXPECT_EQ(t.playerGoods.Amount(gkSilver), 1);
}

TEST(Bargaining, TheMerchantsLineNamesWhatItLacksAndHasEnoughOf) {
    // Holds 5 silver, 2 amber and 1 iron, needs 1 silver, 2 furs and 3 iron.
    const TTrade own = Ledger({5, 2, 0, 1, 0, 0}, {1, 0, 2, 3, 0, 0});
    const struct {
        const char* name;
        TSix offer; // the merchant's view: positive is what it gets
        TAnswer answer;
        bool proposing;
        const char* line;
    } cases[] = {
        {"its own proposal",
         {-2, 0, 2, 0, 0, 0},
         anYes,
         true,
         "Jeg mangler pels og jern, men har nok sølv og rav."},
        {"asked for more silver than it can spare",
         {-5, 0, 1, 0, 0, 0},
         anNo,
         false,
         "Da ville jeg selv mangle sølv."},
        {"offered silver it has enough of",
         {1, -2, 0, 0, 0, 0},
         anNo,
         false,
         "Jeg har nok sølv og trenger ikke mer."},
        {"given the furs it lacks",
         {-1, 0, 2, 0, 0, 0},
         anYes,
         false,
         "Jeg mangler pels, så dette passer meg."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExplainValuation(own, Offer(c.offer), c.answer, c.proposing).toStdString(),
                  c.line);
    }
}
