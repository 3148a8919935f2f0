// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/marketconfig.h"

#include "platform/inifile.h"
#include "platform/random.h"

#include <limits>

namespace {

const QString kMarket = QStringLiteral("Market");
const QString kCPUMerchant = QStringLiteral("CPUMerchant");
const QString kNoName = QStringLiteral("<no name>");
// The default of a missing goods key, six zeros, so a missing DEMANDS or GOODS reads as nothing of
// each kind.
const QString kEmptyList = QStringLiteral("(0,0,0,0,0,0)");

// Parses one entry in base 10 after trimming spaces: " 3" gives 3. An empty entry, a sign-only or
// non-numeric text, −1 or 70000 throws, quoting the whole list and its place.
std::uint16_t GoodsNumber(const QString& text, const QString& list, const QString& where) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < 0 || value > std::numeric_limits<std::uint16_t>::max()) {
        throw EMarketConfigError(
            QStringLiteral("Feil i skorva.ini: %1 skal være seks hele tall mellom 0 og 65535, "
                           "for eksempel (2,0,1,0,0,3), men er \"%2\". Markedsbesøket avbrytes.")
                .arg(where, list));
    }
    return static_cast<std::uint16_t>(value);
}

std::array<std::uint16_t, kGoodsKindCount>
ReadGoodsList(const TIniFile& ini, const QString& section, const QString& key) {
    // The `where` text reads like "GOODS i [CPUMerchant2]", so the player can name the exact key.
    return ParseGoodsList(ini.ReadIniString(section, key, kEmptyList),
                          QStringLiteral("%1 i [%2]").arg(key, section));
}

// A count of markets or merchants; one beyond `largest` is a typo that would exhaust the
// machine, and cancels the visit naming the setting.
int Count(const TIniFile& ini, const QString& section, const QString& key, int fallback,
          int largest) {
    // Only the upper limit is checked; a negative count passes, and the loops that use it then run
    // zero times.
    const int value = ini.ReadIniInteger(section, key, fallback);
    if (value > largest) {
        throw EMarketConfigError(
            QStringLiteral("Feil i skorva.ini: %1 i [%2] kan være høyst %3, men er %4. "
                           "Markedsbesøket avbrytes.")
                .arg(key, section)
                .arg(largest)
                .arg(value));
    }
    return value;
}

} // namespace

// Text before the first '(' is skipped; without any '(' indexOf gives −1, and +1 makes the whole
// text the rest. Text after ')' is ignored.
std::array<std::uint16_t, kGoodsKindCount> ParseGoodsList(const QString& text,
                                                          const QString& where) {
    std::array<std::uint16_t, kGoodsKindCount> values{};
    QString rest = text.mid(text.indexOf(QLatin1Char('(')) + 1);
    // Trace of "(2,0,1,0,0,3)": rest starts as "2,0,1,0,0,3)". Five passes take 2, 0, 1, 0, 0 and
    // leave "3)", and the last number is read up to ')'.
    for (int k = 0; k < kGoodsKindCount - 1; ++k) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        // Fewer than five commas leaves an empty number, which is refused below.
        values[static_cast<std::size_t>(k)] =
            GoodsNumber(comma < 0 ? QString() : rest.left(comma), text, where);
        rest = rest.mid(comma + 1);
    }
    // A seventh number fails here: for "(1,2,3,4,5,6,7)" the last piece is "6,7", which is not a
    // whole number and throws.
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    values[kGoodsKindCount - 1] =
        GoodsNumber(close < 0 ? QString() : rest.left(close), text, where);
    return values;
}

TMarketConfig ReadMarketConfig(const TIniFile& ini) {
    TMarketConfig config;
    // A missing key takes 5555, the same as the struct's default.
    config.ListenPort = ini.ReadIniInteger(kMarket, QStringLiteral("LISTENPORT"), 5555);

    const int marketCount = Count(ini, kMarket, QStringLiteral("MARKETS"), 0, kMaxMarkets);
    // Sections are numbered from 1, so MARKETS=2 reads "Market1" and "Market2".
    for (int i = 1; i <= marketCount; ++i) {
        const QString section = kMarket + QString::number(i);
        // The struct's defaults stand for missing keys. A missing CPUMERCHANTS stays −1, and
        // DrawMerchants then draws no one.
        TMarketData data;
        data.MarketType = ini.ReadIniString(section, QStringLiteral("TYPE"), data.MarketType);
        data.MarketName = ini.ReadIniString(section, QStringLiteral("NAME"), data.MarketName);
        data.ServerIP = ini.ReadIniString(section, QStringLiteral("IP"), data.ServerIP);
        data.ServerPort = ini.ReadIniInteger(section, QStringLiteral("PORT"), data.ServerPort);
        data.CPUMerchantCount = Count(ini, section, QStringLiteral("CPUMERCHANTS"),
                                      data.CPUMerchantCount, kMaxCPUMerchants);
        config.Markets.push_back(data);
    }

    // The pool's size lives in the "Market" section, apart from each market's own CPUMERCHANTS,
    // which says how many of the pool come to that market.
    const int merchantCount =
        Count(ini, kMarket, QStringLiteral("CPUMERCHANTS"), 0, kMaxCPUMerchants);
    for (int i = 1; i <= merchantCount; ++i) {
        const QString section = kCPUMerchant + QString::number(i);
        TCPUMerchantData merchant;
        // Both lists are parsed before any goods are set. A bad list throws out of the whole read,
        // so no partial config is returned.
        const auto demands = ReadGoodsList(ini, section, QStringLiteral("DEMANDS"));
        const auto amounts = ReadGoodsList(ini, section, QStringLiteral("GOODS"));
        for (int k = 0; k < kGoodsKindCount; ++k) {
            const auto kind = static_cast<TGoodsKind>(k);
            merchant.Goods.SetDemand(kind, demands[static_cast<std::size_t>(k)]);
            merchant.Goods.SetAmount(kind, amounts[static_cast<std::size_t>(k)]);
        }
        // A nameless merchant is listed as "<no name>".
        merchant.Name = ini.ReadIniString(section, QStringLiteral("NAME"), kNoName);
        merchant.Image = ini.ReadIniInteger(section, QStringLiteral("IMAGE"), 0);
        config.CPUMerchants.push_back(std::move(merchant));
    }
    return config;
}

// Draws without repeats by taking a random position in the list of unused indices and erasing it.
// Example: pool 3, count 2: from {0,1,2} position 1 gives 1, then from {0,2} position 0 gives 0,
// so the result is {1,0}.
std::vector<int> DrawMerchants(int poolSize, int count) {
    std::vector<int> left;
    for (int i = 0; i < poolSize; ++i) {
        left.push_back(i);
    }
    std::vector<int> drawn;
    // Stops at `count` or when the pool runs out, so count 5 from a pool of 3 returns all three,
    // and count 0 or −1 returns none.
    while (static_cast<int>(drawn.size()) < count && !left.empty()) {
        const auto index = static_cast<std::size_t>(Random(static_cast<int>(left.size())));
        drawn.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}
