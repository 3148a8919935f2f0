// SPDX-License-Identifier: GPL-3.0-or-later
// The market keys of the settings file: the listen port, the configured markets and the
// pool of computer merchants with their goods and needs. Read afresh for every visit, so
// the computer merchants forget what they traded before.
#pragma once

#include "market/marketdata.h"
#include "market/trade.h"
#include "platform/errors.h"

#include <QString>
#include <array>
#include <vector>

class TIniFile;

// A goods list of the settings file that is not six numbers. The message names the
// section and key, for the player to pass on to whoever looks after the settings.
class EMarketConfigError : public EError {
  public:
    using EError::EError;
};

// One member of the pool of computer merchants, as configured.
struct TCPUMerchantData {
    QString Name;
    int Image = 0;
    TTrade Goods; // amounts from "GOODS", demands from "DEMANDS"
};

struct TMarketConfig {
    int ListenPort = 5555;
    std::vector<TMarketData> Markets;
    std::vector<TCPUMerchantData> CPUMerchants;
};

// The most markets and computer merchants the settings may list (far more than a screen shows).
constexpr int kMaxMarkets = 100;
constexpr int kMaxCPUMerchants = 1000;

// Reads the "Market" section, "Market1" … "MarketN" and "CPUMerchant1" … "CPUMerchantM".
// Missing sections and keys take their defaults; a bad goods list or a count beyond its limit
// raises EMarketConfigError.
TMarketConfig ReadMarketConfig(const TIniFile& ini);

// "(2,0,1,0,0,3)": six whole numbers from 0 to 65535 in goods order. `where` names the
// section and key for the error message.
std::array<std::uint16_t, kGoodsKindCount> ParseGoodsList(const QString& text,
                                                          const QString& where);

// Draws `count` members of a pool of `poolSize` uniformly at random, without repeats, in
// the order drawn. A count beyond the pool takes the whole pool; a count of 0 or less none.
std::vector<int> DrawMerchants(int poolSize, int count);
