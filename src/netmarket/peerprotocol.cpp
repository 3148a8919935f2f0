// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/peerprotocol.h"

#include "market/trade.h"
#include "platform/codepage.h"

namespace {

const QByteArray kEnd = QByteArrayLiteral("ENDMESSAGE");

// Keyword, sender and recipient, each followed by one space: Head("DISMISS", 3, 7) is "DISMISS 3 7
// ".
QByteArray Head(const char* keyword, std::int32_t from, std::int32_t to) {
    return QByteArray(keyword) + ' ' + QByteArray::number(from) + ' ' + QByteArray::number(to) +
           ' ';
}

// Every amount first, then every demand, each followed by a space so the terminator can come
// directly after. ReadLedger expects this same order.
QByteArray LedgerWords(const TTrade& goods) {
    QByteArray words;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        words += QByteArray::number(goods.Amount(static_cast<TGoodsKind>(k))) + ' ';
    }
    for (int k = 0; k < kGoodsKindCount; ++k) {
        words += QByteArray::number(goods.Demand(static_cast<TGoodsKind>(k))) + ' ';
    }
    return words;
}

// The terminator inside a name or a chat text would end the message early; a lower-case
// copy of the word reads the same to a pupil.
QByteArray WireText(const QString& text) {
    // The replacement is case-sensitive, like the framer's search for the terminator, so only the
    // exact upper-case word needs changing: "STOP ENDMESSAGE" becomes "STOP endmessage".
    QByteArray bytes = ToCp1252(text);
    bytes.replace(kEnd, QByteArrayLiteral("endmessage"));
    return bytes;
}

} // namespace

// For example "LOGIN PORT 5555 IMAGE 2 NAME Ola ENDMESSAGE". The name is the last field, so it can
// be read to the end of the message even when it holds spaces.
QByteArray LoginMessage(int listenPort, int image, const QString& name) {
    return "LOGIN PORT " + QByteArray::number(listenPort) + " IMAGE " + QByteArray::number(image) +
           " NAME " + WireText(name) + " " + kEnd;
}

QByteArray InviteMessage(std::int32_t from, std::int32_t to, const TTrade& goods) {
    return Head("INVITE", from, to) + LedgerWords(goods) + kEnd;
}

QByteArray AnswerInvitationMessage(bool yes, std::int32_t from, std::int32_t to,
                                   const TTrade& goods) {
    // The answer word comes before the ledger, so a reader finds the ledger from the fifth word
    // on.
    return Head("ANSWERINV", from, to) + (yes ? "A " : "D ") + LedgerWords(goods) + kEnd;
}

QByteArray ProposeMessage(std::int32_t from, std::int32_t to, const TOffer& offer) {
    QByteArray message = Head("PROPOSE", from, to);
    for (const std::int32_t entry : offer) {
        message += QByteArray::number(entry) + ' ';
    }
    return message + kEnd;
}

QByteArray AnswerProposalMessage(bool yes, std::int32_t from, std::int32_t to) {
    // No terminator: the space after the answer letter is the fourth space, which is where the
    // framer ends this form.
    return Head("ANSWERPROP", from, to) + (yes ? "A " : "D ");
}

QByteArray DismissMessage(std::int32_t from, std::int32_t to) {
    return Head("DISMISS", from, to) + kEnd;
}

QByteArray TextMessage(std::int32_t from, std::int32_t to, const QString& text) {
    // The single space before the terminator is the one the framer drops, so the text arrives
    // unchanged.
    return Head("TEXTMESSAGE", from, to) + WireText(text) + ' ' + kEnd;
}

QByteArray BusyMessage(std::int32_t from, std::int32_t to) {
    return Head("BUSY", from, to) + kEnd;
}

bool ParseNumber(const QByteArray& word, std::int64_t lo, std::int64_t hi, std::int32_t& value) {
    // Counts the characters after an optional leading minus. A bare "-" or an empty word gives
    // zero digits and is refused; "+5" fails the digit check below.
    const qsizetype digits = word.startsWith('-') ? word.size() - 1 : word.size();
    // Ten digits hold every 32-bit value; more would only be leading zeros or an overflow.
    if (digits < 1 || digits > 10) {
        return false;
    }
    std::int64_t n = 0;
    // Starts past the minus sign. Ten digits at most keep n within 64 bits, and leading zeros are
    // accepted: "-0012" reads as -12.
    for (qsizetype i = word.size() - digits; i < word.size(); ++i) {
        const char c = word[i];
        if (c < '0' || c > '9') {
            return false;
        }
        n = n * 10 + (c - '0');
    }
    if (word.startsWith('-')) {
        n = -n;
    }
    // The range is checked on the 64-bit value before narrowing, so a ten-digit word such as
    // "9999999999" is refused here rather than cut to 32 bits.
    if (n < lo || n > hi) {
        return false;
    }
    value = static_cast<std::int32_t>(n);
    return true;
}

bool ReadLedger(const QList<QByteArray>& words, qsizetype first, TTrade& goods) {
    // The word count must match exactly. With six kinds and first at 3, as after "INVITE f t", the
    // message must have 15 words, no more and no fewer.
    if (words.size() != first + 2 * kGoodsKindCount) {
        return false;
    }
    // Reads into a local ledger, so the caller's goods change only when every word is valid.
    TTrade read;
    for (int i = 0; i < 2 * kGoodsKindCount; ++i) {
        std::int32_t n = 0;
        if (!ParseNumber(words[first + i], 0, kMaxUnits, n)) {
            return false;
        }
        // Taking the index modulo the kind count maps both the amount half and the demand half
        // onto the same kinds in order.
        const auto kind = static_cast<TGoodsKind>(i % kGoodsKindCount);
        // n lies within 0..kMaxUnits here, so the narrowing keeps its value.
        const auto units = static_cast<std::uint16_t>(n);
        if (i < kGoodsKindCount) {
            read.SetAmount(kind, units);
        } else {
            read.SetDemand(kind, units);
        }
    }
    goods = read;
    return true;
}

bool ReadOffer(const QList<QByteArray>& words, qsizetype first, TOffer& offer) {
    if (words.size() != first + kGoodsKindCount) {
        return false;
    }
    // The offer starts zeroed and is copied out only on full success; its entries may be negative,
    // down to -kMaxUnits.
    TOffer read{};
    for (int k = 0; k < kGoodsKindCount; ++k) {
        if (!ParseNumber(words[first + k], -kMaxUnits, kMaxUnits,
                         read[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    offer = read;
    return true;
}

bool MessageField(const QByteArray& text, const char* field, qsizetype& from, QByteArray& value,
                  bool toEnd) {
    const QByteArray name(field);
    // indexOf finds the field's first occurrence from `from` on, even inside another word. With
    // field "PORT " in "LOGIN PORT 5555 IMAGE 2", at is 6, start 11, end 15, and the value is
    // "5555".
    const qsizetype at = text.indexOf(name, from);
    if (at < 0) {
        return false;
    }
    const qsizetype start = at + name.size();
    const qsizetype end = toEnd ? -1 : text.indexOf(' ', start);
    value = text.mid(start, end < 0 ? -1 : end - start);
    // With toEnd, or with no space after the value, the value runs to the end of the text and
    // `from` moves to its size.
    from = end < 0 ? text.size() : end;
    return true;
}
