// SPDX-License-Identifier: GPL-3.0-or-later
// One configured market: a local one of computer merchants or a network one with a server.
#pragma once

#include <QString>
#include <cstdint>

class TMarketData {
  public:
    QString MarketType = QStringLiteral("LOCAL");
    QString MarketName = QStringLiteral("<no name>");
    QString ServerIP = QStringLiteral("-1");
    std::int32_t ServerPort = -1;
    std::int32_t CPUMerchantCount = -1;

    // Exactly "NETWORK", case and all; any other type is a local market.
    bool IsNetwork() const { return MarketType == QLatin1String("NETWORK"); }
};
