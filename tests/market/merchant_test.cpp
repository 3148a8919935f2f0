// SPDX-License-Identifier: GPL-3.0-or-later
// The merchants' state machine: what each operation does in the right state, that it
// refuses in every other state without changing anything, and the events the player's
// merchant posts.
#include "ledgers.h"
#include "market/marketevents.h"
#include "market/merchant.h"
#include "market/usermerchant.h"

#include <QCoreApplication>
#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr TMerchantState kAllStates[] = {
    msIdle, msInviting, msMyTurn, msProposed, msAwaitingProposal, msProposalReceived, msInvited};

// Records the codes posted to the window.
class TRecorder : public QObject {
  public:
    std::vector<int> Codes;
    bool event(QEvent* e) override {
        if (e->type() == TMerchantEvent::kType) {
            Codes.push_back(static_cast<TMerchantEvent*>(e)->Code);
            return true;
        }
        return QObject::event(e);
    }
};

struct TPair {
    TTrade goodsA = Ledger({5, 0, 3, 0, 0, 0});
    TTrade goodsB = Ledger({0, 2, 0, 0, 0, 7});
    TMerchant a{&goodsA, QStringLiteral("A")};
    TMerchant b{&goodsB, QStringLiteral("B")};
    TPair() {
        a.Partner = &b;
        b.Partner = &a;
    }
    ~TPair() {
        a.Partner = nullptr;
        b.Partner = nullptr;
    }
};

} // namespace

TEST(Merchant, CreationDefaults) {
    TTrade goods;
    const TMerchant m(&goods, QStringLiteral("Torgeir"));
    EXPECT_EQ(m.Goods, &goods);
    EXPECT_EQ(m.Name, QStringLiteral("Torgeir"));
    EXPECT_EQ(m.Image, 0);
    EXPECT_EQ(m.State, msIdle);
    EXPECT_EQ(m.ID, -1);
    EXPECT_EQ(m.Partner, nullptr);
    EXPECT_TRUE(IsEmpty(m.Offer));
}

// Each receive operation with a precondition: done in its one state, refused with -3 and
// nothing changed in every other.
TEST(Merchant, ReceiveOperationsCheckTheirState) {
    const TOffer proposal = Offer({1, 0, -2, 0, 0, 0});
    const struct {
        const char* name;
        TMerchantState right;
        TMerchantState after;
        std::function<bool(TMerchant&, TMerchant&, std::int32_t&)> op;
    } cases[] = {
        {"ReceiveProposal", msAwaitingProposal, msProposalReceived,
         [&](TMerchant& m, TMerchant&, std::int32_t& err) {
             return m.ReceiveProposal(proposal, err);
         }},
        {"ReceiveInvitationAnswer yes", msInviting, msMyTurn,
         [](TMerchant& m, TMerchant&, std::int32_t& err) {
             return m.ReceiveInvitationAnswer(anYes, err);
         }},
        {"ReceiveInvitationAnswer no", msInviting, msIdle,
         [](TMerchant& m, TMerchant&, std::int32_t& err) {
             return m.ReceiveInvitationAnswer(anNo, err);
         }},
        {"ReceiveProposalAnswer no", msProposed, msAwaitingProposal,
         [](TMerchant& m, TMerchant&, std::int32_t& err) {
             return m.ReceiveProposalAnswer(anNo, err);
         }},
        {"ReceiveInvitation", msIdle, msInvited,
         [](TMerchant& m, TMerchant& from, std::int32_t& err) {
             return m.ReceiveInvitation(&from, err);
         }},
    };
    for (const auto& c : cases) {
        for (const TMerchantState state : kAllStates) {
            SCOPED_TRACE(testing::Message() << c.name << " in state " << int{state});
            TPair p;
            p.a.State = state;
            p.a.Offer = Offer({0, 0, 0, 0, 0, 4});
            p.b.State = msIdle; // an inviter refused as busy just ignores the answer
            std::int32_t err = 99;
            const bool done = c.op(p.a, p.b, err);
            if (state == c.right) {
                EXPECT_TRUE(done);
                EXPECT_EQ(err, kErrNone);
                EXPECT_EQ(p.a.State, c.after);
            } else {
                EXPECT_FALSE(done);
                EXPECT_EQ(err, kErrWrongState);
                EXPECT_EQ(p.a.State, state);
                EXPECT_EQ(p.a.Partner, &p.b);
                EXPECT_EQ(p.a.Offer, Offer({0, 0, 0, 0, 0, 4}));
                EXPECT_EQ(Amounts(p.goodsA), (TSix{5, 0, 3, 0, 0, 0}));
            }
        }
    }
}

TEST(Merchant, DismissAndTextAreTakenInAnyState) {
    for (const TMerchantState state : kAllStates) {
        TPair p;
        p.a.State = state;
        p.a.Offer = Offer({1, 0, 0, 0, 0, 0});
        std::int32_t err = 99;
        EXPECT_TRUE(p.a.ReceiveText(QStringLiteral("Hei"), err));
        EXPECT_EQ(p.a.LastText, QStringLiteral("Hei"));
        EXPECT_TRUE(p.a.ReceiveDismiss(err));
        EXPECT_EQ(err, kErrNone);
        EXPECT_EQ(p.a.State, msIdle);
        EXPECT_EQ(p.a.Partner, nullptr);
        EXPECT_EQ(p.a.Offer, Offer({1, 0, 0, 0, 0, 0})); // a dismissal leaves the offer
    }
}

// The acting operations pass on the partner's refusal and keep their own state.
TEST(Merchant, ActingOperationsChangeNothingWhenThePartnerRefuses) {
    const struct {
        const char* name;
        std::function<bool(TMerchant&, std::int32_t&)> op;
    } cases[] = {
        {"Propose", [](TMerchant& m, std::int32_t& e) { return m.Propose(Offer({1}), e); }},
        {"AnswerInvitation",
         [](TMerchant& m, std::int32_t& e) { return m.AnswerInvitation(anYes, e); }},
        {"AnswerProposal", [](TMerchant& m, std::int32_t& e) { return m.AnswerProposal(anNo, e); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPair p;
        p.a.State = msProposalReceived; // an owner calling at a bad moment
        p.b.State = msIdle;             // accepts none of the three
        std::int32_t err = 99;
        EXPECT_FALSE(c.op(p.a, err));
        EXPECT_EQ(err, kErrWrongState);
        EXPECT_EQ(p.a.State, msProposalReceived);
        EXPECT_EQ(p.b.State, msIdle);
        EXPECT_EQ(p.a.Partner, &p.b);
    }
}

// Out of turn, an acting operation is refused even when the partner would take it: the player
// who denied an offer cannot later accept the stale offer and be paid for nothing.
TEST(Merchant, ActingOperationsAreRefusedOutOfTurnWhateverThePartnerWouldDo) {
    const struct {
        const char* name;
        TMerchantState own;     // the only state that allows it
        TMerchantState partner; // a partner ready to take it
        std::function<bool(TMerchant&, std::int32_t&)> op;
    } cases[] = {
        {"Propose", msMyTurn, msAwaitingProposal,
         [](TMerchant& m, std::int32_t& e) {
             return m.Propose(Offer({-1, 1}), e);
         }},
        {"AnswerInvitation", msInvited, msInviting,
         [](TMerchant& m, std::int32_t& e) { return m.AnswerInvitation(anYes, e); }},
        {"AnswerProposal", msProposalReceived, msProposed,
         [](TMerchant& m, std::int32_t& e) { return m.AnswerProposal(anYes, e); }},
    };
    for (const auto& c : cases) {
        for (const TMerchantState own : kAllStates) {
            SCOPED_TRACE(std::string(c.name) + " in state " + std::to_string(own));
            TPair p;
            p.a.State = own;
            p.b.State = c.partner;
            p.a.Offer = Offer({-2, 1}); // an old offer: two silver for one amber
            p.b.Offer = Offer({2, -1});
            std::int32_t err = 99;
            const bool done = c.op(p.a, err);
            EXPECT_EQ(done, own == c.own);
            if (!done) {
                EXPECT_EQ(err, kErrWrongState);
                EXPECT_EQ(p.a.State, own);
                EXPECT_EQ(p.b.State, c.partner);
                EXPECT_EQ(Amounts(p.goodsA), (TSix{5, 0, 3, 0, 0, 0}));
                EXPECT_EQ(Amounts(p.goodsB), (TSix{0, 2, 0, 0, 0, 7}));
            }
        }
    }
}

// A whole conversation: invitation, two turns of proposals, goods moved on acceptance.
TEST(Merchant, ConversationTakesTurnsAndMovesGoods) {
    TTrade goodsI = Ledger({5, 0, 3, 0, 0, 0});
    TTrade goodsV = Ledger({0, 2, 0, 0, 0, 7});
    TMerchant inviter(&goodsI, QStringLiteral("I"));
    TMerchant invited(&goodsV, QStringLiteral("V"));
    std::int32_t err = 99;

    ASSERT_TRUE(inviter.Invite(&invited, err));
    EXPECT_EQ(inviter.State, msInviting);
    EXPECT_EQ(invited.State, msInvited);
    EXPECT_EQ(invited.Partner, &inviter);

    ASSERT_TRUE(invited.AnswerInvitation(anYes, err));
    EXPECT_EQ(invited.State, msAwaitingProposal);
    EXPECT_EQ(inviter.State, msMyTurn);

    // The inviter gives 2 silver for 1 amber; the partner sees the exchange negated.
    ASSERT_TRUE(inviter.Propose(Offer({-2, 1, 0, 0, 0, 0}), err));
    EXPECT_EQ(inviter.State, msProposed);
    EXPECT_EQ(invited.State, msProposalReceived);
    EXPECT_EQ(invited.Offer, Offer({2, -1, 0, 0, 0, 0}));

    ASSERT_TRUE(invited.AnswerProposal(anYes, err));
    EXPECT_EQ(Amounts(goodsI), (TSix{3, 1, 3, 0, 0, 0}));
    EXPECT_EQ(Amounts(goodsV), (TSix{2, 1, 0, 0, 0, 7}));
    EXPECT_TRUE(IsEmpty(inviter.Offer));
    EXPECT_TRUE(IsEmpty(invited.Offer));
    EXPECT_EQ(invited.State, msMyTurn);
    EXPECT_EQ(inviter.State, msAwaitingProposal);

    // Now the invited one proposes; a denial keeps the denied offer with the answerer.
    ASSERT_TRUE(invited.Propose(Offer({0, 0, 1, 0, 0, -1}), err));
    ASSERT_TRUE(inviter.AnswerProposal(anNo, err));
    EXPECT_EQ(inviter.Offer, Offer({0, 0, -1, 0, 0, 1}));
    EXPECT_TRUE(IsEmpty(invited.Offer));
    EXPECT_EQ(inviter.State, msMyTurn);
    EXPECT_EQ(invited.State, msAwaitingProposal);

    ASSERT_TRUE(invited.Dismiss(err));
    EXPECT_EQ(inviter.State, msIdle);
    EXPECT_EQ(invited.State, msIdle);
    EXPECT_EQ(inviter.Partner, nullptr);
    EXPECT_EQ(invited.Partner, nullptr);
}

TEST(Merchant, InvitingABusyMerchantIsAnsweredBusy) {
    TTrade goods;
    TUserMerchant player(&goods, QStringLiteral("Høvding"));
    TMerchant busy(&goods, QStringLiteral("Opptatt"));
    busy.State = msMyTurn;
    TRecorder window;
    player.NotifyWindow = &window;

    // The window sets the inviting state first, so the busy answer reaches the player.
    player.SetState(msInviting);
    std::int32_t err = 99;
    EXPECT_FALSE(player.Invite(&busy, err));
    EXPECT_EQ(err, kErrWrongState);
    EXPECT_EQ(player.State, msIdle);
    EXPECT_EQ(player.Partner, nullptr);
    EXPECT_EQ(busy.State, msMyTurn);
    EXPECT_TRUE(window.Codes.empty()); // posted, not yet delivered
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.Codes, (std::vector<int>{mcBusy}));
}

// An exchange that would take a ledger out of 0..65535 is refused and nothing moves.
TEST(Merchant, OfferOutsideTheLedgerRangeIsRefused) {
    const struct {
        TSix proposerGoods;
        TSix answererGoods;
        TSix offer; // from the proposer's view
        bool proposerSideBad;
    } cases[] = {
        {{0, 0, 3, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, {1, 0, -5, 0, 0, 0}, true},     // gives 5 of 3
        {{0, 0, 3, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, {7, 0, -1, 0, 0, 0}, false},    // asks 7 of 5
        {{65535, 0, 3, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, {1, 0, -1, 0, 0, 0}, true}, // overflow
    };
    for (const auto& c : cases) {
        TTrade goodsP = Ledger(c.proposerGoods);
        TTrade goodsA = Ledger(c.answererGoods);
        TMerchant proposer(&goodsP, QStringLiteral("P"));
        TMerchant answerer(&goodsA, QStringLiteral("A"));
        std::int32_t err = 99;
        ASSERT_TRUE(proposer.Invite(&answerer, err));
        ASSERT_TRUE(answerer.AnswerInvitation(anYes, err));
        ASSERT_TRUE(proposer.Propose(Offer(c.offer), err));

        EXPECT_FALSE(answerer.AnswerProposal(anYes, err));
        EXPECT_EQ(err, kErrOfferOutOfRange);
        EXPECT_EQ(Amounts(goodsP), c.proposerGoods);
        EXPECT_EQ(Amounts(goodsA), c.answererGoods);
        EXPECT_EQ(proposer.State, msProposed);
        EXPECT_EQ(answerer.State, msProposalReceived);

        // The proposer checks its own side too, whoever answers (a peer on the network).
        if (c.proposerSideBad) {
            EXPECT_FALSE(proposer.ReceiveProposalAnswer(anYes, err));
            EXPECT_EQ(err, kErrOfferOutOfRange);
            EXPECT_EQ(Amounts(goodsP), c.proposerGoods);
            EXPECT_EQ(proposer.State, msProposed);
        }
        proposer.Partner = nullptr;
        answerer.Partner = nullptr;
    }
}

TEST(Merchant, DestroyingAMerchantDismissesItsPartner) {
    TTrade goods;
    TUserMerchant player(&goods, QStringLiteral("Høvding"));
    TRecorder window;
    player.NotifyWindow = &window;
    std::int32_t err = 99;
    {
        TMerchant other(&goods, QStringLiteral("Kjøpmann"));
        player.SetState(msInviting);
        ASSERT_TRUE(player.Invite(&other, err));
        ASSERT_TRUE(other.AnswerInvitation(anYes, err));
    }
    EXPECT_EQ(player.State, msIdle);
    EXPECT_EQ(player.Partner, nullptr);
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.Codes, (std::vector<int>{mcInvitationAccepted, mcDismissed}));
}

// Every event of the player's merchant reaches the window with its code, after the
// partner's call has returned.
TEST(UserMerchant, PostsEachEventCode) {
    TTrade goodsP = Ledger({0, 0, 3, 0, 0, 0});
    TTrade goodsM = Ledger({5, 0, 0, 0, 0, 0});
    TUserMerchant player(&goodsP, QStringLiteral("Høvding"));
    TMerchant other(&goodsM, QStringLiteral("Kjøpmann"));
    TRecorder window;
    player.NotifyWindow = &window;
    std::int32_t err = 99;

    ASSERT_TRUE(other.Invite(&player, err)); // 0
    ASSERT_TRUE(player.AnswerInvitation(anYes, err));
    ASSERT_TRUE(other.Propose(Offer({-1, 0, 1, 0, 0, 0}), err)); // 4
    ASSERT_TRUE(player.AnswerProposal(anNo, err));
    ASSERT_TRUE(player.Propose(Offer({1, 0, -1, 0, 0, 0}), err));
    ASSERT_TRUE(other.AnswerProposal(anYes, err));            // 5
    ASSERT_TRUE(other.AnswerProposal(anNo, err) == false);    // not its turn: nothing posted
    ASSERT_TRUE(other.SendText(QStringLiteral("Takk"), err)); // 9
    ASSERT_TRUE(other.Dismiss(err));                          // 7
    player.SetState(msInviting);
    player.Partner = &other;
    ASSERT_TRUE(player.ReceiveInvitationAnswer(anNo, err)); // 2
    player.SetState(msInviting);
    player.Partner = &other;
    ASSERT_TRUE(player.ReceiveInvitationAnswer(anYes, err)); // 1
    player.SetState(msProposed);
    ASSERT_TRUE(player.ReceiveProposalAnswer(anNo, err)); // 6
    player.Partner = nullptr;

    EXPECT_TRUE(window.Codes.empty());
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.Codes,
              (std::vector<int>{mcInvited, mcProposal, mcProposalAccepted, mcText, mcDismissed,
                                mcInvitationDeclined, mcInvitationAccepted, mcProposalDenied}));
    EXPECT_EQ(player.LastText, QStringLiteral("Takk"));
    EXPECT_EQ(Amounts(goodsP), (TSix{1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(Amounts(goodsM), (TSix{4, 0, 1, 0, 0, 0}));
}
