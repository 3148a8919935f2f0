// SPDX-License-Identifier: GPL-3.0-or-later
// A game at the network market as the market window holds it (the village's ledger, the
// player's merchant, the network market and the client), with the window's events recorded.
#pragma once

#include "ledgers.h"
#include "market/marketevents.h"
#include "market/trade.h"
#include "market/usermerchant.h"
#include "netmarket/client.h"
#include "netmarket/netmarket.h"
#include "netmarket/netmerchant.h"

#include <QEvent>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>

inline TSix Sum(const TSix& a, const TSix& b) {
    TSix s{};
    for (std::size_t k = 0; k < s.size(); ++k) {
        s[k] = a[k] + b[k];
    }
    return s;
}

// Stands in for the market window: keeps the merchant event codes it is posted.
class TEventRecorder : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == TMerchantEvent::kType) {
            const int code = static_cast<TMerchantEvent*>(e)->Code;
            Codes.append(code);
            if (OnEvent) {
                OnEvent(code);
            }
            return true;
        }
        if (e->type() == TMarketListEvent::kType) {
            return true;
        }
        return QObject::event(e);
    }
    QList<int> Codes;
    std::function<void(int)> OnEvent;
};

class TNetGame {
  public:
    TNetGame(const QString& name, int image, quint16 serverPort, const TTrade& goods)
        : Goods(goods), Client(&Market, QStringLiteral("127.0.0.1"), serverPort),
          User(&Goods, name) {
        User.Image = image;
        User.NotifyWindow = &Window;
        Market.NotifyWindow = &Window;
        Market.Client = &Client;
        Client.ListenPort = 0; // each game in the test listens on a port of its own
        Client.OnMessage = [this](const QString& text) { Messages.append(text); };
        std::int32_t err = 0;
        Market.AddMerchant(&User, err);
    }
    ~TNetGame() {
        std::int32_t err = 0;
        Market.RemoveMerchant(&User, err);
    }

    // The stand-in for the player of that name, once the server has announced it.
    TNetMerchant* Remote(const QString& name) {
        TNetMerchant* found = nullptr;
        [[maybe_unused]] const bool listed = QTest::qWaitFor(
            [&] {
                for (TMerchant* m : Market.Merchants) {
                    if (m->Name == name) {
                        found = dynamic_cast<TNetMerchant*>(m);
                    }
                }
                return found != nullptr;
            },
            3000);
        return found;
    }

    // The next event the window would get, or -1 when none comes.
    int NextCode() {
        if (!QTest::qWaitFor([&] { return !Window.Codes.isEmpty(); }, 3000)) {
            return -1;
        }
        return Window.Codes.takeFirst();
    }

    TEventRecorder Window;
    TTrade Goods;
    TNetMarket Market;
    TClient Client;
    TUserMerchant User; // before the client goes: a partner still trading is told
    QStringList Messages;
};

// A connection that keeps every byte it hears, from 127.0.0.1 or another loopback address.
struct TRawPeer {
    explicit TRawPeer(quint16 port, const QHostAddress& from = QHostAddress::LocalHost) {
        QObject::connect(&socket, &QIODevice::readyRead, [this] { heard += socket.readAll(); });
        socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(3000));
    }
    void Send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    void SendByteByByte(const QByteArray& bytes) {
        for (const char c : bytes) {
            Send(QByteArray(1, c));
            QTest::qWait(1);
        }
    }
    bool Hears(const QByteArray& bytes) {
        return QTest::qWaitFor([&] { return heard.contains(bytes); }, 3000);
    }
    bool Closed() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                               3000);
    }
    QTcpSocket socket;
    QByteArray heard;
};
