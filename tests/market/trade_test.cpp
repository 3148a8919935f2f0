// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/trade.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Index k of each array is set on goods kind k, for amounts and demands alike.
TTrade Ledger(std::array<std::uint16_t, 6> amounts, std::array<std::uint16_t, 6> demands) {
    TTrade t;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        t.SetAmount(static_cast<TGoodsKind>(k), amounts[static_cast<std::size_t>(k)]);
        t.SetDemand(static_cast<TGoodsKind>(k), demands[static_cast<std::size_t>(k)]);
    }
    return t;
}

} // namespace

// Worked pairs of amount against demand: 3 against 3 gives 1, 1 against 3 gives 1/6 and 5 against
// 2 gives 4/3. Any holdings with no demand at all give 0.
TEST(Trade, SatisfactionExamples) {
    const struct {
        std::array<std::uint16_t, 6> amounts, demands;
        float expected;
    } cases[] = {
        {{3, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 1.0f},
        {{1, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 1.0f / 6.0f},
        {{5, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, 4.0f / 3.0f},
        {{9, 9, 9, 9, 9, 9}, {0, 0, 0, 0, 0, 0}, 0.0f},
        {{2, 3, 2, 1, 1, 1}, {2, 3, 2, 1, 1, 1}, 1.0f},
        // Sums far beyond 16 bits: a need fully met is still exactly 1.
        {{65535, 65535, 65535, 65535, 65535, 65535},
         {65535, 65535, 65535, 65535, 65535, 65535},
         1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Ledger(c.amounts, c.demands).Satisfaction(), c.expected);
    }
}

// Amount 0 against demand 65535 must give −65535, so the difference has to be taken in a type
// wider than the 16-bit fields. In the second kind, 7 against 2 gives 5.
TEST(Trade, SurplusIsSignedWithoutWrap) {
    const TTrade t = Ledger({0, 7, 0, 0, 0, 0}, {65535, 2, 0, 0, 0, 0});
    EXPECT_EQ(t.Surplus(gkSilver), -65535);
    EXPECT_EQ(t.Surplus(gkAmber), 5);
}

TEST(Trade, TheRecordIs24BytesAndReadsBack) {
    const TTrade t = Ledger({1, 2, 3, 4, 5, 65535}, {6, 7, 8, 9, 10, 256});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    t.SaveToStream(buffer);
    // 24 bytes are twelve 16-bit values: the six amounts, then the six demands.
    EXPECT_EQ(buffer.size(), 24);
    // Bytes 10 to 13 hold the last amount, 65535, and the first demand, 6, each written low byte
    // first.
    EXPECT_EQ(buffer.data().mid(10, 4), QByteArray("\xff\xff\x06\x00", 4));
    // Writing left the position at the end, so the buffer is rewound before reading back.
    buffer.seek(0);
    TTrade back;
    back.LoadFromStream(buffer);
    EXPECT_EQ(back, t);
}

// The record is cut to 20 bytes, so it still holds all six amounts but only four of the six
// demands.
TEST(Trade, AShortRecordRaisesAfterReplacingOnlyTheAmounts) {
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        Ledger({1, 2, 3, 4, 5, 6}, {9, 9, 9, 9, 9, 9}).SaveToStream(out);
    }
    bytes.truncate(20);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TTrade t = Ledger({0, 0, 0, 0, 0, 0}, {7, 7, 7, 7, 7, 7});
    try {
        t.LoadFromStream(in);
        FAIL() << "a cut record must raise";
    } catch (const ETradeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Det er feil eller skade på filen"));
    }
    // After the error the amounts are the saved ones. Every demand still has the 7 it had before
    // loading, even the four demands that the cut file still held.
    EXPECT_EQ(t, Ledger({1, 2, 3, 4, 5, 6}, {7, 7, 7, 7, 7, 7}));
}
