// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/serveraddress.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each row is parsed with 5554 as the default port. A row with a null host must be refused. Any
// other row must give exactly the host and port listed. Surrounding spaces are dropped and a
// bracketed IPv6 host comes back without its brackets. Port 0, port 65536, a signed port and a
// colon with no port after it are all refused.
TEST(ServerAddress, WhatAPupilTypesIsReadOrRefused) {
    const struct {
        const char* typed;
        const char* host; // null: refused
        int port;
    } cases[] = {
        {"lærer-pc", "lærer-pc", 5554},
        {"laerer-pc", "laerer-pc", 5554},
        {" klasse7b.skole.no:6000 ", "klasse7b.skole.no", 6000},
        {"10.0.0.5", "10.0.0.5", 5554},
        {"10.0.0.5:1", "10.0.0.5", 1},
        {"[fd00::5]:5560", "fd00::5", 5560},
        {"[fd00::5]", "fd00::5", 5554},
        {"fd00::5", nullptr, 0}, // brackets needed, or the port could not be told apart
        {"10.0.0.5:0", nullptr, 0},
        {"10.0.0.5:65536", nullptr, 0},
        {"10.0.0.5:+80", nullptr, 0},
        {"10.0.0.5:", nullptr, 0},
        {"-pc", nullptr, 0},
        {"pc name", nullptr, 0},
        {"http://pc", nullptr, 0},
        {"", nullptr, 0},
        {"[::1", nullptr, 0},
        {"[pc]:80", nullptr, 0},
    };
    for (const auto& c : cases) {
        TServerAddress address;
        // 5554 is the default port, the one that rows typed without a port expect back.
        const bool read = ParseServerAddress(QString::fromUtf8(c.typed), 5554, address);
        EXPECT_EQ(read, c.host != nullptr) << c.typed;
        // Host and port are compared only on an accepted parse. A refusal row that is wrongly
        // accepted then fails just the first expectation and never reads a null host.
        if (read && c.host != nullptr) {
            EXPECT_EQ(address.Host, QString::fromUtf8(c.host)) << c.typed;
            EXPECT_EQ(address.Port, c.port) << c.typed;
        }
    }
}

// The settings file lies in a subdirectory that does not exist yet. Each market name keeps its own
// entry, including a name that contains a slash.
TEST(ServerAddress, EachMarketsAddressIsRememberedForTheUser) {
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("sub/marketserver.ini"));
    // Before anything is remembered, a recall gives an empty host.
    EXPECT_TRUE(RecallServer(file, QStringLiteral("Klassen")).Host.isEmpty());
    RememberServer(file, QStringLiteral("Klassen"), {QStringLiteral("laerer-pc"), 5554});
    RememberServer(file, QStringLiteral("7B/Andre"), {QStringLiteral("fd00::5"), 6000});
    const TServerAddress klassen = RecallServer(file, QStringLiteral("Klassen"));
    EXPECT_EQ(klassen.Host, QStringLiteral("laerer-pc"));
    EXPECT_EQ(klassen.Port, 5554);
    const TServerAddress other = RecallServer(file, QStringLiteral("7B/Andre"));
    EXPECT_EQ(other.Host, QStringLiteral("fd00::5"));
    EXPECT_EQ(other.Port, 6000);
    // An empty file path recalls nothing, even for a market remembered above.
    EXPECT_TRUE(RecallServer(QString(), QStringLiteral("Klassen")).Host.isEmpty());
}
