// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's console: a web page marketd serves itself, showing who is at the market, the
// trades made and the class's totals, updated live over a WebSocket, with the teacher's
// controls (a notice to everybody, closing and reopening, the trade log as CSV).
#pragma once

#include "marketserver.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <array>
#include <memory>
#include <vector>

class QWebSocket;
class QHttpServerRequest;

class TMarketConsole : public QObject {
    Q_OBJECT
  public:
    // The console shows `server` and acts on it; the server outlives the console.
    explicit TMarketConsole(TMarketServer& server, QObject* parent = nullptr);
    ~TMarketConsole() override;

    // Listens on `address`; a loopback address serves anyone who asks, any other asks every
    // request for the token (?token=... in the link marketd prints). Port 0 lets the system
    // choose. False when the port cannot be had.
    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const { return port_; }
    bool NeedsToken() const { return needsToken_; }
    QString Token() const { return token_; }
    // The address to open, with the token when one is needed.
    QString Link(const QString& host) const;
    int Watchers() const { return static_cast<int>(sockets_.size()); }

    // The trade log as the CSV the teacher downloads.
    QByteArray Csv() const;
    // Everything the page shows, as sent to a page that has just connected.
    QJsonObject Snapshot() const;

    // Live updates sent to each page; older ones a slow page has not taken are dropped
    // together with the page, which reconnects and starts again from a snapshot.
    static constexpr qint64 kMaxPendingBytes = 4 * 1024 * 1024;
    // Trades a new page is sent; the CSV has them all.
    static constexpr int kSnapshotTrades = 500;

  private:
    bool Allowed(const QHttpServerRequest& request) const;
    void Event(TMarketServer::TEvent event, const TMarketServer::TPlayer* player,
               const TMarketServer::TTradeRecord* trade, const QString& text);
    void Broadcast(const QJsonObject& message);
    void AcceptSockets();

    TMarketServer& server_;
    QHttpServer http_;
    quint16 port_ = 0;
    bool needsToken_ = false;
    QString token_;
    std::vector<std::unique_ptr<QWebSocket>> sockets_;
    // What the page counts since marketd started.
    qint64 arrivals_ = 0;
    qint64 departures_ = 0;
    std::array<qint64, 6> totals_{};
    QJsonArray refusals_;
};
