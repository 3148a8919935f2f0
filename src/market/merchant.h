// SPDX-License-Identifier: GPL-3.0-or-later
// One party of a trade and the state machine two parties follow while they bargain.
#pragma once

#include "market/offer.h"

#include <QString>
#include <cstdint>

class TTrade;

enum TMerchantState : std::uint8_t {
    msIdle,             // no partner
    msInviting,         // invited Partner, waits for the answer
    msMyTurn,           // in a trade, this merchant proposes next
    msProposed,         // proposed, waits for the answer
    msAwaitingProposal, // in a trade, waits for the partner's proposal
    msProposalReceived, // the partner's proposal waits for this merchant's answer
    msInvited,          // Partner invited this merchant and waits for its answer
};

// Answers to an invitation or a proposal; busy only answers an invitation.
enum TAnswer : std::uint8_t { anYes = 0, anNo = 1, anBusy = 2 };

// Error codes returned through `err`.
constexpr std::int32_t kErrNone = 0;
constexpr std::int32_t kErrWrongState = -3;
// The exchange would take a ledger below 0 or above 65535 units of a kind.
constexpr std::int32_t kErrOfferOutOfRange = -4;

// Two merchants trade by calling each other's operations directly. The receive operations
// are what the partner calls; the acting ones are what the merchant's owner calls. Every
// operation but SetState returns whether it was done and sets `err`. Proposing, answering an
// invitation and answering a proposal are refused (kErrWrongState) out of turn, whoever calls.
class TMerchant {
  public:
    // `goods` is not owned: it belongs to the village, the market window or the client.
    TMerchant(TTrade* goods, QString name);
    // A merchant that still has a partner dismisses it first, so the partner is told.
    virtual ~TMerchant();
    TMerchant(const TMerchant&) = delete;
    TMerchant& operator=(const TMerchant&) = delete;

    void SetState(TMerchantState state) { State = state; }

    virtual bool ReceiveInvitation(TMerchant* from, std::int32_t& err);
    virtual bool ReceiveDismiss(std::int32_t& err);
    virtual bool ReceiveProposal(const TOffer& offer, std::int32_t& err);
    virtual bool ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err);
    virtual bool ReceiveProposalAnswer(TAnswer answer, std::int32_t& err);
    virtual bool ReceiveText(const QString& text, std::int32_t& err);

    bool SendText(const QString& text, std::int32_t& err);
    bool Invite(TMerchant* whom, std::int32_t& err);
    bool Dismiss(std::int32_t& err);
    bool Propose(const TOffer& offer, std::int32_t& err);
    bool AnswerInvitation(TAnswer answer, std::int32_t& err);
    virtual bool AnswerProposal(TAnswer answer, std::int32_t& err);

    std::int32_t Image = 0; // face picture number
    TMerchantState State = msIdle;
    TTrade* Goods;
    std::int32_t ID = -1; // identity on the network market
    QString Name;
    TOffer Offer{}; // the exchange under negotiation, from this merchant's view
    QString LastText;
    TMerchant* Partner = nullptr;

  protected:
    // Adds Offer to Goods and clears it, when both sides' ledgers stay within range.
    bool ApplyOwnOffer(std::int32_t& err);
};
