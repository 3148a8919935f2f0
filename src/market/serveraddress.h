// SPDX-License-Identifier: GPL-3.0-or-later
// The network market's server address as a pupil types it ("lærer-pc", "10.0.0.5:5554",
// "[fd00::5]:5554"), and the address each user last reached, remembered per market so the
// question is asked once.
#pragma once

#include <QString>

struct TServerAddress {
    QString Host;
    int Port = 0;
};

// A host name (letters, also æøå, digits, "-" and "." in the form of a name), an IPv4 address or an
// IPv6 address in brackets, optionally followed by ":" and a port 1..65535; without a port
// `defaultPort` is taken. False for anything else.
bool ParseServerAddress(const QString& text, int defaultPort, TServerAddress& address);
// The address as ParseServerAddress reads it back.
QString ServerAddressText(const TServerAddress& address);

// The user's addresses are kept in an INI file, one key per market name; an empty file name
// keeps nothing.
// The remembered address of the market of that name, or none (Host empty).
TServerAddress RecallServer(const QString& file, const QString& marketName);
void RememberServer(const QString& file, const QString& marketName, const TServerAddress& address);
