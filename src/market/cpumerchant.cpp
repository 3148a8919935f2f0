// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/cpumerchant.h"

#include "market/bargaining.h"

TCPUMerchant::TCPUMerchant(TTrade* goods, QString name) : TMerchant(goods, std::move(name)) {
    Timer.setInterval(kThinkingTime);
    // The timer is the connection's context, so the connection ends with the timer, and the timer
    // is a member of the merchant.
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] { Tick(); });
    Timer.start();
}

// The result of the base call is passed through. The countdown restarts only when that call
// succeeded; a failure leaves the timer as it was.
bool TCPUMerchant::StartTimer(bool done) {
    if (done) {
        Timer.start();
    }
    return done;
}

bool TCPUMerchant::ReceiveInvitation(TMerchant* from, std::int32_t& err) {
    return StartTimer(TMerchant::ReceiveInvitation(from, err));
}

bool TCPUMerchant::ReceiveProposal(const TOffer& offer, std::int32_t& err) {
    return StartTimer(TMerchant::ReceiveProposal(offer, err));
}

bool TCPUMerchant::ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) {
    return StartTimer(TMerchant::ReceiveInvitationAnswer(answer, err));
}

bool TCPUMerchant::AnswerProposal(TAnswer answer, std::int32_t& err) {
    return StartTimer(TMerchant::AnswerProposal(answer, err));
}

void TCPUMerchant::Tick() {
    // Stopped first, so each event gives one tick. AnswerProposal, overridden above, starts the
    // timer again when it succeeds.
    Timer.stop();
    std::int32_t err = kErrNone;
    switch (State) {
    case msInvited:
        AnswerInvitation(anYes, err); // a computer merchant never declines
        break;
    case msProposalReceived:
        // An exchange that does not fit the ledgers is refused; deny it instead of
        // leaving the partner waiting.
        if (!AnswerProposal(Evaluate(*Goods, Offer), err) && err == kErrOfferOutOfRange) {
            // The second call answers no after the first call's answer was rejected as out of
            // range.
            AnswerProposal(anNo, err);
        }
        break;
    case msMyTurn: {
        if (Partner == nullptr || Partner->Goods == nullptr) {
            break;
        }
        TOffer wish = Offer;
        // An empty offer calls for a fresh request. Otherwise the offer is the partner's refused
        // proposal, and Counter works on a copy of it.
        const bool found = IsEmpty(wish) ? FindOffer(*Goods, *Partner->Goods, wish)
                                         : Counter(*Goods, *Partner->Goods, wish);
        if (found) {
            Propose(wish, err);
        } else {
            Dismiss(err);
        }
        break;
    }
    default:
        break;
    }
}
