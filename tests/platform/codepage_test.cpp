// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/codepage.h"

#include <gtest/gtest.h>

// All 256 byte values, the cp1252 gaps too, must decode and encode back to the same bytes with ok
// left true.
TEST(Codepage, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    bool ok = false;
    EXPECT_EQ(ToCp1252(FromCp1252(all), &ok), all);
    EXPECT_TRUE(ok);
}

// Worked bytes: ø is 0xf8, Å 0xc5, æ 0xe6, € 0x80, å 0xe5, and 0x93 and 0x94 are the curly quotes.
TEST(Codepage, NorwegianLettersAndTheEuroSign) {
    EXPECT_EQ(ToCp1252(QStringLiteral("Bjørn Åsmund æ €")),
              QByteArray("Bj\xf8rn \xc5smund \xe6 \x80"));
    EXPECT_EQ(FromCp1252(QByteArray("\x93sm\xe5\x94")), QStringLiteral("“små”"));
}

TEST(Codepage, CharactersOutsideTheCodePageAreRefused) {
    EXPECT_TRUE(FitsCp1252(QStringLiteral("Ærlige Åse")));
    EXPECT_FALSE(FitsCp1252(QStringLiteral("Łukasz")));
    // ok starts true so the test can see ToCp1252 clear it, and the rune becomes a single "?".
    bool ok = true;
    EXPECT_EQ(ToCp1252(QStringLiteral("ᚠ"), &ok), QByteArray("?"));
    EXPECT_FALSE(ok);
}

// With the BOM, c3 a5 reads as UTF-8 å; alone, e5 is not valid UTF-8 and falls back to cp1252 å.
TEST(Codepage, DataFilesAreUtf8WhenValidOtherwiseCp1252) {
    EXPECT_EQ(DecodeDataFile(QByteArray("\xef\xbb\xbf"
                                        "bl\xc3\xa5")),
              QStringLiteral("blå"));
    EXPECT_EQ(DecodeDataFile(QByteArray("bl\xe5")), QStringLiteral("blå"));
}
