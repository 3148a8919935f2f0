// SPDX-License-Identifier: GPL-3.0-or-later
// A computer merchant of a local market: it answers and proposes by itself, one second
// after each event that makes it its turn.
#pragma once

#include "market/merchant.h"

#include <QTimer>

class TCPUMerchant : public TMerchant {
  public:
    static constexpr int kThinkingTime = 1000; // ms

    // The timer runs from creation; its first tick finds the merchant idle and stops it.
    TCPUMerchant(TTrade* goods, QString name);

    bool ReceiveInvitation(TMerchant* from, std::int32_t& err) override;
    bool ReceiveProposal(const TOffer& offer, std::int32_t& err) override;
    bool ReceiveInvitationAnswer(TAnswer answer, std::int32_t& err) override;
    bool AnswerProposal(TAnswer answer, std::int32_t& err) override;

    // The merchant's turn: accept an invitation, answer a proposal, or propose (a fresh
    // request after a deal, a counter-proposal after a refusal) and end the trade when it
    // has nothing to propose. Run by the timer; tests call it directly.
    void Tick();

    QTimer Timer;

  private:
    bool StartTimer(bool done);
};
