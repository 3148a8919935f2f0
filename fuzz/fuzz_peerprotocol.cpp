// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a peer message: numbers, a ledger and an offer read from any position. What
// reads as a proposal must build a message that reads back the same offer.
#include "market/trade.h"
#include "netmarket/peerprotocol.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> words = Bytes(data, size).split(' ');
    for (const QByteArray& word : words) {
        std::int32_t value = 0;
        (void)ParseNumber(word, -kMaxUnits, kMaxUnits, value);
        (void)ParseNumber(word, INT32_MIN, INT32_MAX, value);
    }
    for (qsizetype first = 0; first < std::min<qsizetype>(words.size(), 4); ++first) {
        TTrade goods;
        (void)ReadLedger(words, first, goods);
        TOffer offer;
        if (ReadOffer(words, first, offer)) {
            TOffer again;
            const QList<QByteArray> built = ProposeMessage(1, 2, offer).split(' ');
            bool found = false;
            for (qsizetype at = 0; at < built.size() && !found; ++at) {
                found = ReadOffer(built.mid(0, at + 6), at, again) && again == offer;
            }
            if (!found) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
