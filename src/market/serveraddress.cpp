// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/serveraddress.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

// The longest name DNS allows.
constexpr qsizetype kMaxHostLength = 253;

bool IsHostName(const QString& host) {
    // The pattern takes 1..253 characters in labels of 1..63 letters, digits or hyphens, none
    // starting or ending with a hyphen, with an optional final dot. All-digit labels pass, so a
    // dotted IPv4 address is accepted by this same check.
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return name.match(host).hasMatch();
}

QString Key(const QString& marketName) {
    // QSettings keys treat "/" and "\" as groups.
    QString key = marketName.trimmed();
    // For example, " Skole/Nord " becomes "Servers/Skole_Nord", and a blank name becomes
    // "Servers/_".
    key.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("Servers/") + (key.isEmpty() ? QStringLiteral("_") : key);
}

} // namespace

bool ParseServerAddress(const QString& text, int defaultPort, TServerAddress& address) {
    const QString trimmed = text.trimmed();
    // The extra 8 characters leave room for two brackets, a colon and five port digits beyond the
    // longest host.
    if (trimmed.isEmpty() || trimmed.size() > kMaxHostLength + 8) {
        return false;
    }
    QString host = trimmed;
    QString port;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return false;
        }
        // For example, "[fd00::5]:5554" gives host "fd00::5" and port "5554".
        host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) {
                return false;
            }
            port = rest.mid(1);
        }
        QHostAddress v6;
        if (!v6.setAddress(host) || v6.protocol() != QAbstractSocket::IPv6Protocol) {
            return false;
        }
    } else {
        const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            // A second colon without brackets means an unbracketed IPv6 address, which is refused.
            if (trimmed.indexOf(QLatin1Char(':')) != colon) {
                return false; // an IPv6 address needs its brackets
            }
            host = trimmed.left(colon);
            port = trimmed.mid(colon + 1);
        }
        // A name in Norwegian letters is checked in the form DNS carries it; the socket
        // makes that conversion itself.
        if (!IsHostName(QString::fromLatin1(QUrl::toAce(host)))) {
            return false;
        }
    }
    int number = defaultPort;
    if (!port.isNull()) {
        bool ok = false;
        number = port.toInt(&ok);
        // toInt accepts a leading sign, so signs are refused separately.
        if (!ok || port.startsWith(QLatin1Char('+')) || port.startsWith(QLatin1Char('-'))) {
            return false;
        }
    }
    // The default port is checked as well. RecallServer passes 0, so a remembered address without
    // a port is rejected.
    if (number < 1 || number > 65535) {
        return false;
    }
    // The output is written only on success and keeps the host without brackets.
    address.Host = host;
    address.Port = number;
    return true;
}

QString ServerAddressText(const TServerAddress& address) {
    // A colon can only be in an IPv6 host, so brackets are added back for ParseServerAddress to
    // read.
    const bool v6 = address.Host.contains(QLatin1Char(':'));
    return (v6 ? QLatin1Char('[') + address.Host + QLatin1Char(']') : address.Host) +
           QLatin1Char(':') + QString::number(address.Port);
}

TServerAddress RecallServer(const QString& file, const QString& marketName) {
    TServerAddress address;
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        return address;
    }
    const QSettings memory(file, QSettings::IniFormat);
    TServerAddress read;
    // A missing, damaged or portless value leaves Host empty.
    if (ParseServerAddress(memory.value(Key(marketName)).toString(), 0, read)) {
        address = read;
    }
    return address;
}

void RememberServer(const QString& file, const QString& marketName, const TServerAddress& address) {
    if (file.isEmpty()) {
        return;
    }
    // The directory is created first so that QSettings can write the file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings memory(file, QSettings::IniFormat);
    memory.setValue(Key(marketName), ServerAddressText(address));
    memory.sync();
}
