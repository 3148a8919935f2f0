// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/usermerchant.h"

#include "market/marketevents.h"

#include <QCoreApplication>

TUserMerchant::TUserMerchant(TTrade* goods, QString name) : TMerchant(goods, std::move(name)) {
}

// An event is posted only when the base operation succeeded and a window is set. Qt takes
// ownership of the posted event. The result is passed on unchanged, so callers see the same
// outcome as from TMerchant.
bool TUserMerchant::Notify(bool done, int code) {
    if (done && NotifyWindow != nullptr) {
        QCoreApplication::postEvent(NotifyWindow, new TMerchantEvent(code, this));
    }
    return done;
}

bool TUserMerchant::ReceiveInvitation(TMerchant* from, std::int32_t& err) {
    return Notify(TMerchant::ReceiveInvitation(from, err), mcInvited);
}

bool TUserMerchant::ReceiveDismiss(std::int32_t& err) {
    return Notify(TMerchant::ReceiveDismiss(err), mcDismissed);
}

bool TUserMerchant::ReceiveProposal(const TOffer& offer, std::int32_t& err) {
    return Notify(TMerchant::ReceiveProposal(offer, err), mcProposal);
}

bool TUserMerchant::ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) {
    // anBusy maps to mcBusy, and anNo, like any other answer, maps to mcInvitationDeclined.
    const int code = answer == anYes    ? mcInvitationAccepted
                     : answer == anBusy ? mcBusy
                                        : mcInvitationDeclined;
    return Notify(TMerchant::ReceiveInvitationAnswer(answer, err), code);
}

bool TUserMerchant::ReceiveProposalAnswer(TAnswer answer, std::int32_t& err) {
    // Any answer but anYes is reported as mcProposalDenied.
    const int code = answer == anYes ? mcProposalAccepted : mcProposalDenied;
    return Notify(TMerchant::ReceiveProposalAnswer(answer, err), code);
}

bool TUserMerchant::ReceiveText(const QString& text, std::int32_t& err) {
    // The window is told only that text arrived. It reads the text itself from LastText.
    return Notify(TMerchant::ReceiveText(text, err), mcText);
}
