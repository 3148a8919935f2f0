// SPDX-License-Identifier: GPL-3.0-or-later
// The player's merchant: trades with the village's ledger and tells the market window
// about every event by posting it a TMerchantEvent.
#pragma once

#include "market/merchant.h"

class QObject;

// Event codes posted to the window.
enum TMerchantEventCode : int {
    mcInvited = 0,
    mcInvitationAccepted = 1,
    mcInvitationDeclined = 2,
    mcBusy = 3,
    mcProposal = 4,
    mcProposalAccepted = 5,
    mcProposalDenied = 6,
    mcDismissed = 7,
    mcText = 9,
};

class TUserMerchant : public TMerchant {
  public:
    TUserMerchant(TTrade* goods, QString name);

    bool ReceiveInvitation(TMerchant* from, std::int32_t& err) override;
    bool ReceiveDismiss(std::int32_t& err) override;
    bool ReceiveProposal(const TOffer& offer, std::int32_t& err) override;
    bool ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) override;
    bool ReceiveProposalAnswer(TAnswer answer, std::int32_t& err) override;
    bool ReceiveText(const QString& text, std::int32_t& err) override;

    // The window told of events; none after creation.
    QObject* NotifyWindow = nullptr;

  private:
    // Posted, not sent: the window reacts after the partner's call has returned.
    bool Notify(bool done, int code);
};
