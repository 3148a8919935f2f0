// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the market's messages: building what the game sends, and reading the numbers
// of what arrives. Another game is untrusted, so every number is checked for form and range.
#pragma once

#include "market/offer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class TTrade;

// The most units of one kind another game may claim in an amount, a demand or an offer
// entry. A village starts with at most 5 of a kind, its yearly income is at most 7, and a
// third of every surplus is lost each year, so one village stays near 20 of a kind; trade
// only moves goods between villages, so even a whole class pooling everything stays in the
// hundreds. A claim beyond this is a lie, and one that would make the market window lay out
// tens of thousands of goods.
constexpr std::int32_t kMaxUnits = 999;

QByteArray LoginMessage(int listenPort, int image, const QString& name);
QByteArray InviteMessage(std::int32_t from, std::int32_t to, const TTrade& goods);
// "A" for yes, "D" for any other answer.
QByteArray AnswerInvitationMessage(bool yes, std::int32_t from, std::int32_t to,
                                   const TTrade& goods);
// `offer` is the sender's view.
QByteArray ProposeMessage(std::int32_t from, std::int32_t to, const TOffer& offer);
// The one peer message without a terminator.
QByteArray AnswerProposalMessage(bool yes, std::int32_t from, std::int32_t to);
QByteArray DismissMessage(std::int32_t from, std::int32_t to);
QByteArray TextMessage(std::int32_t from, std::int32_t to, const QString& text);
QByteArray BusyMessage(std::int32_t from, std::int32_t to);

// The value after `field` in a message, searched from `from`, running to the next space, or
// to the end of the text when `toEnd`; `from` moves past the value. False without the field.
bool MessageField(const QByteArray& text, const char* field, qsizetype& from, QByteArray& value,
                  bool toEnd = false);

// A decimal integer as the sender's integer-to-text conversion writes it: an optional "-"
// and digits, nothing else, within lo..hi.
bool ParseNumber(const QByteArray& word, std::int64_t lo, std::int64_t hi, std::int32_t& value);

// Six amounts then six demands, each 0..kMaxUnits, from words[first] on; nothing may follow.
bool ReadLedger(const QList<QByteArray>& words, qsizetype first, TTrade& goods);
// Six offer entries, each -kMaxUnits..kMaxUnits, from words[first] on; nothing may follow.
bool ReadOffer(const QList<QByteArray>& words, qsizetype first, TOffer& offer);
