// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/messageframer.h"

namespace {

const QByteArray kTerminator = QByteArrayLiteral("ENDMESSAGE");
const QByteArray kLogout = QByteArrayLiteral("LOGOUT");
// The trailing space is part of the prefix, so a word such as "ANSWERPROPX" is not taken for this
// form.
const QByteArray kAnswerProposal = QByteArrayLiteral("ANSWERPROP ");
// "ANSWERPROP f t A ": the keyword's space and one after each of its three words.
constexpr int kAnswerProposalSpaces = 4;

} // namespace

// After an overflow nothing more is stored, so a hostile stream cannot grow the buffer.
void TMessageFramer::Append(const QByteArray& bytes) {
    if (overflowed_) {
        return;
    }
    buffer_.append(bytes);
}

bool TMessageFramer::Next(QByteArray& message) {
    if (overflowed_ || buffer_.isEmpty()) {
        return false;
    }
    // LOGOUT is taken as soon as its six bytes are in; any bytes after it stay in the buffer for
    // the next call.
    if (buffer_.startsWith(kLogout)) {
        message = kLogout;
        buffer_.remove(0, kLogout.size());
        return true;
    }
    if (buffer_.startsWith(kAnswerProposal)) {
        qsizetype at = -1;
        // Looks for the fourth space. For "ANSWERPROP 3 7 A " the spaces fall at 10, 12, 14 and
        // 16, so the message is the first 16 bytes, "ANSWERPROP 3 7 A", and the closing space is
        // consumed.
        for (int spaces = 0; spaces < kAnswerProposalSpaces; ++spaces) {
            at = buffer_.indexOf(' ', at + 1);
            if (at < 0) {
                break;
            }
        }
        if (at >= 0) {
            message = buffer_.left(at);
            buffer_.remove(0, at + 1);
            return true;
        }
    } else if (!kLogout.startsWith(buffer_) && !kAnswerProposal.startsWith(buffer_)) {
        const qsizetype end = buffer_.indexOf(kTerminator);
        if (end >= 0) {
            message = buffer_.left(end);
            // Drops the single space before the terminator: "DISMISS 3 7 ENDMESSAGE" yields
            // "DISMISS 3 7".
            if (message.endsWith(' ')) {
                message.chop(1);
            }
            buffer_.remove(0, end + kTerminator.size());
            return true;
        }
    }
    // The length is checked only when no message could be taken, so a long buffer that holds a
    // complete message still yields it first.
    if (buffer_.size() > maxLength_) {
        overflowed_ = true;
        buffer_.clear();
    }
    return false;
}
