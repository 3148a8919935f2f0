// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the byte stream of a market connection into messages. TCP delivers bytes, not
// messages: one read may hold half a message or several. Most messages end with the word
// "ENDMESSAGE" after one space; "LOGOUT" and "ANSWERPROP f t A " carry no terminator and
// are recognised by their form.
#pragma once

#include <QByteArray>

class TMessageFramer {
  public:
    // A connection that sends more than maxLength bytes without completing a message is
    // broken or hostile; the framer then reports an overflow and keeps nothing.
    explicit TMessageFramer(qsizetype maxLength = kDefaultMaxLength) : maxLength_(maxLength) {}

    void Append(const QByteArray& bytes);
    // Takes the next complete message, without its terminator; false when none is complete.
    bool Next(QByteArray& message);
    bool Overflowed() const { return overflowed_; }

    static constexpr qsizetype kDefaultMaxLength = 8192;

  private:
    QByteArray buffer_;
    qsizetype maxLength_;
    bool overflowed_ = false;
};
