// SPDX-License-Identifier: GPL-3.0-or-later
// The local stand-in for another player at a network market. The player's merchant trades
// with it as with any merchant; each event the player causes on it goes to the real player's
// game as a message, and each message from that game arrives as an acting operation here.
#pragma once

#include "market/merchant.h"

class TClient;

class TNetMerchant : public TMerchant {
  public:
    TNetMerchant(TTrade* goods, QString name, QString address, int port);

    // Each message goes out before the state check, so it is sent even when this stand-in's
    // own state refuses the operation.
    bool ReceiveInvitation(TMerchant* from, std::int32_t& err) override;
    bool ReceiveDismiss(std::int32_t& err) override;
    bool ReceiveProposal(const TOffer& offer, std::int32_t& err) override;
    bool ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) override;
    bool ReceiveProposalAnswer(TAnswer answer, std::int32_t& err) override;
    bool ReceiveText(const QString& text, std::int32_t& err) override;

    QString Address; // where the other game listens
    int Port;
    TClient* Client = nullptr; // not owned; set by the client right after creation

  private:
    // The player's merchant, on whose behalf every message is sent.
    TMerchant* Player() const;
};
