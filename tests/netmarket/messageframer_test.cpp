// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/messageframer.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Six messages glued with no gaps between them. The expected list below shows that ANSWERPROP must
// end after its answer letter and its space, and LOGOUT must end on its own word, since neither
// has an ENDMESSAGE.
const QByteArray kStream = QByteArrayLiteral(
    "LOGINACCEPT ID 7 ENDMESSAGE"
    "ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 3 NAME Gamle Kj\xf8pmann ENDMESSAGE"
    "ANSWERPROP 1 2 A "
    "LOGOUT"
    "PROPOSE 1 2 1 0 -2 0 0 0 ENDMESSAGE"
    "TEXTMESSAGE 2 1 God dag! ENDMESSAGE");

const QList<QByteArray> kMessages = {
    "LOGINACCEPT ID 7",
    "ENTERED ID 2 IP 127.0.0.1 PORT 5556 IMAGE 3 NAME Gamle Kj\xf8pmann",
    "ANSWERPROP 1 2 A",
    "LOGOUT",
    "PROPOSE 1 2 1 0 -2 0 0 0",
    "TEXTMESSAGE 2 1 God dag!",
};

// Calls Next until it returns false and keeps each message in order. A message that is still
// partial stays inside the framer for a later Append.
QList<QByteArray> Drain(TMessageFramer& framer) {
    QList<QByteArray> out;
    QByteArray m;
    while (framer.Next(m)) {
        out.append(m);
    }
    return out;
}

} // namespace

TEST(MessageFramer, MessagesGluedTogetherOrCutIntoBytesArriveWholeAndInOrder) {
    TMessageFramer glued;
    glued.Append(kStream);
    EXPECT_EQ(Drain(glued), kMessages);

    TMessageFramer bytes;
    QList<QByteArray> got;
    // Draining after every single byte must still give the same six messages. So nothing may be
    // returned from a prefix, and nothing may be lost between Appends.
    for (char c : kStream) {
        bytes.Append(QByteArray(1, c));
        got += Drain(bytes);
    }
    EXPECT_EQ(got, kMessages);
    EXPECT_FALSE(bytes.Overflowed());
}

TEST(MessageFramer, AMessageThatNeverEndsOverflows) {
    // 101 bytes with no end go past the 100-byte limit. After that, even a complete LOGOUT yields
    // nothing.
    TMessageFramer framer(100);
    framer.Append(QByteArray(101, 'x'));
    QByteArray m;
    EXPECT_FALSE(framer.Next(m));
    EXPECT_TRUE(framer.Overflowed());
    framer.Append("LOGOUT");
    EXPECT_FALSE(framer.Next(m));
}
