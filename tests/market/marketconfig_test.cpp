// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the market configuration and drawing the merchants of a local market.
#include "ledgers.h"
#include "market/marketconfig.h"
#include "platform/inifile.h"
#include "platform/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

// The expected values are those of the settings file named by SKORVA_INI, so a change to that file
// means changing the literals here.
TEST(MarketConfig, ReadsTheShippedSettingsFile) {
    const TMarketConfig config = ReadMarketConfig(TIniFile(QStringLiteral(SKORVA_INI)));
    EXPECT_EQ(config.ListenPort, 5555);
    ASSERT_EQ(config.Markets.size(), 4u);
    EXPECT_EQ(config.Markets[0].MarketName, QStringLiteral("Kaupang"));
    EXPECT_FALSE(config.Markets[0].IsNetwork());
    EXPECT_EQ(config.Markets[0].CPUMerchantCount, 4);
    EXPECT_TRUE(config.Markets[3].IsNetwork());
    EXPECT_EQ(config.Markets[3].ServerIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(config.Markets[3].ServerPort, 5554);
    ASSERT_EQ(config.CPUMerchants.size(), 14u);
    const TCPUMerchantData& first = config.CPUMerchants[0];
    EXPECT_EQ(first.Name, QStringLiteral("Torgeir fra Aldeigjuborg"));
    EXPECT_EQ(first.Image, 0);
    // The expected ledger carries the merchant's demands as well as its goods, here 7 of the first
    // kind and demands (1,0,3,0,1,2).
    EXPECT_EQ(first.Goods, Ledger({7, 0, 0, 0, 0, 0}, {1, 0, 3, 0, 1, 2}));
    for (const TCPUMerchantData& m : config.CPUMerchants) {
        EXPECT_GE(m.Image, 0);
        EXPECT_LE(m.Image, 11);
    }
    // Every local market can be filled from the pool.
    for (const TMarketData& market : config.Markets) {
        EXPECT_LE(market.CPUMerchantCount, static_cast<int>(config.CPUMerchants.size()));
    }
}

TEST(MarketConfig, MissingKeysTakeTheirDefaults) {
    // No key sets the listen port, [Market1] has a lowercase type and a non-numeric port, and
    // [Market2] has no section at all, so each of these falls back to its default.
    const TMarketConfig config = ReadMarketConfig(
        TIniFile::FromText(QStringLiteral("[Market]\nMARKETS=2\nCPUMERCHANTS=2\n"
                                          "[Market1]\nTYPE=network\nNAME=Ribe\nPORT=abc\n"
                                          "[CPUMerchant1]\nGOODS=(1,2,3,4,5,6)\n"
                                          "[CPUMerchant2]\nNAME=Ulv\n")));
    EXPECT_EQ(config.ListenPort, 5555);
    ASSERT_EQ(config.Markets.size(), 2u);
    // TYPE=network is lowercase, so the comparison is case-sensitive and the market stays local.
    EXPECT_FALSE(config.Markets[0].IsNetwork()); // only "NETWORK" exactly
    EXPECT_EQ(config.Markets[0].ServerPort, -1);
    EXPECT_EQ(config.Markets[1].MarketType, QStringLiteral("LOCAL"));
    EXPECT_EQ(config.Markets[1].MarketName, QStringLiteral("<no name>"));
    EXPECT_EQ(config.Markets[1].ServerIP, QStringLiteral("-1"));
    EXPECT_EQ(config.Markets[1].CPUMerchantCount, -1);
    ASSERT_EQ(config.CPUMerchants.size(), 2u);
    EXPECT_EQ(config.CPUMerchants[0].Name, QStringLiteral("<no name>"));
    // Demands are absent, so only the goods list fills this ledger.
    EXPECT_EQ(config.CPUMerchants[0].Goods, Ledger({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(config.CPUMerchants[1].Name, QStringLiteral("Ulv"));
    EXPECT_EQ(config.CPUMerchants[1].Goods, TTrade{});

    // With no [Market] section the count of markets is taken as none, giving an empty list.
    EXPECT_TRUE(ReadMarketConfig(TIniFile::FromText(QString())).Markets.empty());
}

TEST(MarketConfig, GoodsLists) {
    // The second argument is the label that error messages quote, as BadGoodsListNamesTheSection
    // checks.
    const auto parse = [](const char* text) {
        return ParseGoodsList(QString::fromUtf8(text), QStringLiteral("GOODS i [CPUMerchant1]"));
    };
    using TValues = std::array<std::uint16_t, 6>;
    EXPECT_EQ(parse("(2,0,1,0,0,3)"), (TValues{2, 0, 1, 0, 0, 3}));
    // Spaces around the parentheses, commas and numbers are skipped, and 65535, the largest
    // std::uint16_t value, is still accepted.
    EXPECT_EQ(parse(" ( 2, 0,1 ,0,0,65535 ) "), (TValues{2, 0, 1, 0, 0, 65535}));
    EXPECT_EQ(parse("(0,0,0,0,0,0)"), TValues{});

    // In order: a non-number, too few entries, an empty string, a missing closing parenthesis, a
    // negative value, a value above 65535, and the wrong separator.
    for (const char* bad : {"(1,2,x,4,5,6)", "(1,2,3)", "", "(1,2,3,4,5,6", "(1,2,3,4,5,-1)",
                            "(1,2,3,4,5,70000)", "(1;2;3;4;5;6)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse(bad), EMarketConfigError);
    }
}

// A goods list that is not numbers stops the reading with a message naming the section.
TEST(MarketConfig, BadGoodsListNamesTheSection) {
    const TIniFile ini = TIniFile::FromText(
        QStringLiteral("[Market]\nCPUMERCHANTS=2\n[CPUMerchant1]\nGOODS=(1,0,0,0,0,0)\n"
                       "[CPUMerchant2]\nGOODS=(mye,0,0,0,0,0)\n"));
    try {
        ReadMarketConfig(ini);
        FAIL() << "no error";
    } catch (const EMarketConfigError& e) {
        // The message names both the setting with its section and the raw text that failed.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("GOODS i [CPUMerchant2]")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(mye,0,0,0,0,0)")));
    }
}

// A typo in a count cancels the visit naming the setting, instead of filling the memory.
TEST(MarketConfig, CountsBeyondTheirLimitsNameTheSetting) {
    // Each case pairs an ini text with the start of the expected message after its fixed prefix.
    // The limits are 100 markets and 1000 merchants, both in [Market] and in a market's own
    // section.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"[Market]\nMARKETS=2000000000\n",
         "MARKETS i [Market] kan være høyst 100, men er 2000000000"},
        {"[Market]\nCPUMERCHANTS=1001\n", "CPUMERCHANTS i [Market] kan være høyst 1000"},
        {"[Market]\nMARKETS=1\n[Market1]\nCPUMERCHANTS=99999999\n",
         "CPUMERCHANTS i [Market1] kan være høyst 1000, men er 99999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadMarketConfig(TIniFile::FromText(QString::fromUtf8(c.text)));
            ADD_FAILURE() << "no error";
        } catch (const EMarketConfigError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Feil i skorva.ini: ") +
                                               QString::fromUtf8(c.named)))
                << e.Message().toStdString();
        }
    }
    // Counts exactly at their limits are accepted and fill that many entries.
    const TMarketConfig most = ReadMarketConfig(
        TIniFile::FromText(QStringLiteral("[Market]\nMARKETS=100\nCPUMERCHANTS=1000\n")));
    EXPECT_EQ(most.Markets.size(), 100u);
    EXPECT_EQ(most.CPUMerchants.size(), 1000u);
}

TEST(MarketConfig, DrawingMerchants) {
    // A count of zero or less draws nobody, and so does an empty pool.
    EXPECT_TRUE(DrawMerchants(5, 0).empty());
    EXPECT_TRUE(DrawMerchants(5, -1).empty());
    EXPECT_TRUE(DrawMerchants(0, 3).empty());
    for (const int count : {5, 9}) { // the whole pool, also when more are asked for
        // Seeding makes the draw repeatable, and sorting compares it as a set, since the order is
        // random.
        RandSeed(7);
        std::vector<int> drawn = DrawMerchants(5, count);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    }
    // Visits to the same market may list different merchants in a different order.
    std::set<std::vector<int>> seen;
    // With 20 seeds, each draw must hold four different indices out of 14. More than ten distinct
    // sequences shows that the choice or the order varies between visits.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        RandSeed(seed);
        const std::vector<int> drawn = DrawMerchants(14, 4);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u);
        seen.insert(drawn);
    }
    EXPECT_GT(seen.size(), 10u);
}
