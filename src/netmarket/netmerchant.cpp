// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/netmerchant.h"

#include "netmarket/client.h"

TNetMerchant::TNetMerchant(TTrade* goods, QString name, QString address, int port)
    : TMerchant(goods, std::move(name)), Address(std::move(address)), Port(port) {
}

TMerchant* TNetMerchant::Player() const {
    if (Partner != nullptr) {
        return Partner;
    }
    return Client != nullptr ? Client->UserMerchant : nullptr;
}

// Unlike the other overrides, the base state check comes first here. A refusal returns false
// without opening any connection.
bool TNetMerchant::ReceiveInvitation(TMerchant* from, std::int32_t& err) {
    if (!TMerchant::ReceiveInvitation(from, err)) {
        // Already refused as busy: no invitation goes out.
        return false;
    }
    // The invitation itself is sent once the connection to the other game is made.
    if (Client != nullptr) {
        Client->ConnectToPeer(from, this);
    }
    return true;
}

bool TNetMerchant::ReceiveDismiss(std::int32_t& err) {
    // The message is sent before the base call, but the result is the base call's, unlike the
    // overrides below, which return whether a message went out.
    if (Client != nullptr && Player() != nullptr) {
        Client->SendDismiss(Player(), this);
    }
    return TMerchant::ReceiveDismiss(err);
}

bool TNetMerchant::ReceiveProposal(const TOffer& offer, std::int32_t& err) {
    // Returns only whether the message was sent; the base call still runs and sets err. With no
    // client, no player or no connection to the other game, the result is false even when the base
    // accepts.
    const bool sent =
        Client != nullptr && Player() != nullptr && Client->SendProposal(offer, Player(), this);
    TMerchant::ReceiveProposal(offer, err);
    return sent;
}

bool TNetMerchant::ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) {
    const bool sent = Client != nullptr && Player() != nullptr &&
                      Client->SendAnswerInvitation(answer, Player(), this);
    TMerchant::ReceiveInvitationAnswer(answer, err);
    return sent;
}

bool TNetMerchant::ReceiveProposalAnswer(TAnswer answer, std::int32_t& err) {
    const bool sent = Client != nullptr && Player() != nullptr &&
                      Client->SendProposalAnswer(answer, Player(), this);
    TMerchant::ReceiveProposalAnswer(answer, err);
    return sent;
}

bool TNetMerchant::ReceiveText(const QString& text, std::int32_t& err) {
    const bool sent =
        Client != nullptr && Player() != nullptr && Client->SendText(text, Player(), this);
    TMerchant::ReceiveText(text, err);
    return sent;
}
