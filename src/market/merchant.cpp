// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/merchant.h"

#include "market/trade.h"

namespace {

// Refuse and Done set `err` and yield the result, so each operation can report and return in a
// single statement.
bool Refuse(std::int32_t& err) {
    err = kErrWrongState;
    return false;
}

bool Done(std::int32_t& err) {
    err = kErrNone;
    return true;
}

} // namespace

// `goods` may be null. AnswerProposal and ApplyOwnOffer then reject any accepted exchange with
// kErrOfferOutOfRange.
TMerchant::TMerchant(TTrade* goods, QString name) : Goods(goods), Name(std::move(name)) {
}

TMerchant::~TMerchant() {
    if (Partner != nullptr) {
        std::int32_t err = kErrNone;
        // The partner's ReceiveDismiss clears its Partner, so it is left holding no pointer to
        // this merchant. The error is discarded.
        Dismiss(err);
    }
}

bool TMerchant::ReceiveInvitation(TMerchant* from, std::int32_t& err) {
    if (State != msIdle) {
        // Busy: the inviter hears it at once.
        std::int32_t answerErr = kErrNone;
        // The error of this answer is dropped. The inviter's own `err` is set to kErrWrongState by
        // Refuse below.
        from->ReceiveInvitationAnswer(anBusy, answerErr);
        return Refuse(err);
    }
    // Taking an invitation only records the inviter. The actual answer comes later through
    // AnswerInvitation.
    Partner = from;
    State = msInvited;
    return Done(err);
}

bool TMerchant::ReceiveDismiss(std::int32_t& err) {
    // A dismissal is taken in any state and always succeeds here. Offer is not cleared.
    Partner = nullptr;
    State = msIdle;
    return Done(err);
}

bool TMerchant::ReceiveProposal(const TOffer& offer, std::int32_t& err) {
    if (State != msAwaitingProposal) {
        return Refuse(err);
    }
    // Propose already negated this offer, so it is stored from this merchant's own view.
    Offer = offer;
    State = msProposalReceived;
    return Done(err);
}

bool TMerchant::ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) {
    if (State != msInviting) {
        return Refuse(err);
    }
    // Any answer but anYes, including anBusy, ends the invitation and forgets the partner.
    if (answer == anYes) {
        State = msMyTurn;
    } else {
        State = msIdle;
        Partner = nullptr;
    }
    return Done(err);
}

bool TMerchant::ReceiveProposalAnswer(TAnswer answer, std::int32_t& err) {
    if (State != msProposed) {
        return Refuse(err);
    }
    if (answer == anYes) {
        // On a yes the proposer applies its own copy. If its ledger no longer fits, it returns
        // false with kErrOfferOutOfRange and stays in msProposed.
        if (!ApplyOwnOffer(err)) {
            return false;
        }
    } else {
        Offer = TOffer{};
    }
    // Whatever the answer, the turn passes, and the answerer proposes next.
    State = msAwaitingProposal;
    return Done(err);
}

bool TMerchant::ReceiveText(const QString& text, std::int32_t& err) {
    LastText = text;
    return Done(err);
}

bool TMerchant::SendText(const QString& text, std::int32_t& err) {
    if (Partner == nullptr) {
        return Refuse(err);
    }
    return Partner->ReceiveText(text, err);
}

bool TMerchant::Invite(TMerchant* whom, std::int32_t& err) {
    // State and Partner change only after the invitee has taken the invitation. `err` is whatever
    // the invitee set.
    if (whom->ReceiveInvitation(this, err)) {
        State = msInviting;
        Partner = whom;
        return true;
    }
    State = msIdle;
    return false;
}

bool TMerchant::Dismiss(std::int32_t& err) {
    if (Partner == nullptr) {
        // Nobody to tell (a partner that left the network market, say): just be idle.
        State = msIdle;
        return Done(err);
    }
    // If the partner refuses, this merchant keeps its partner and its state.
    if (!Partner->ReceiveDismiss(err)) {
        return false;
    }
    Partner = nullptr;
    State = msIdle;
    return true;
}

bool TMerchant::Propose(const TOffer& offer, std::int32_t& err) {
    if (Partner == nullptr || State != msMyTurn) {
        return Refuse(err);
    }
    // For example, {-5, 3, 0, 0, 0, 0} gives 5 silver and takes 3 amber. The partner receives {5,
    // -3, 0, 0, 0, 0}.
    Offer = offer;
    if (!Partner->ReceiveProposal(Negated(offer), err)) {
        return false;
    }
    State = msProposed;
    return true;
}

bool TMerchant::AnswerInvitation(TAnswer answer, std::int32_t& err) {
    if (Partner == nullptr || State != msInvited) {
        return Refuse(err);
    }
    if (!Partner->ReceiveInvitationAnswer(answer, err)) {
        return false;
    }
    if (answer == anYes) {
        State = msAwaitingProposal;
    } else {
        State = msIdle;
        Partner = nullptr;
    }
    return true;
}

bool TMerchant::AnswerProposal(TAnswer answer, std::int32_t& err) {
    // Only a proposal that was received and not yet answered can be answered: an answer out of
    // turn would apply an old offer with nothing coming back.
    if (Partner == nullptr || State != msProposalReceived) {
        return Refuse(err);
    }
    if (answer == anYes) {
        // Nothing moves unless both ledgers can take the exchange.
        const bool partnerFits =
            Partner->Goods == nullptr || FitsLedger(Partner->Offer, *Partner->Goods);
        // Partner->Offer is the partner's own view, stored by its Propose. Checking both ledgers
        // before telling the partner keeps one side from changing while the other cannot.
        if (Goods == nullptr || !FitsLedger(Offer, *Goods) || !partnerFits) {
            err = kErrOfferOutOfRange;
            return false;
        }
    }
    if (!Partner->ReceiveProposalAnswer(answer, err)) {
        return false;
    }
    if (answer == anYes) {
        // The result is ignored, because this ledger passed FitsLedger just above.
        ApplyOwnOffer(err);
    }
    State = msMyTurn;
    return Done(err);
}

bool TMerchant::ApplyOwnOffer(std::int32_t& err) {
    // A null ledger counts as out of range, so nothing is applied.
    if (Goods == nullptr || !FitsLedger(Offer, *Goods)) {
        err = kErrOfferOutOfRange;
        return false;
    }
    ApplyOffer(Offer, *Goods);
    // Clearing the offer keeps an exchange that was already applied from being applied again.
    Offer = TOffer{};
    return Done(err);
}
