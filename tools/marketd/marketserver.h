// SPDX-License-Identifier: GPL-3.0-or-later
// The market server: games log in, learn who else is at the market, and hear when
// someone leaves. The games then trade with each other directly. Games that announce the
// extension (docs/protocol.md) also report their trades, hear the teacher's notices and the
// market's closing, and are told why a login was refused.
#pragma once

#include "netmarket/messageframer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTcpSocket;

class TMarketServer : public QObject {
    Q_OBJECT
  public:
    // Connections that have logged in are never closed to make room: when a newcomer would
    // go over a limit, the oldest connection that has not logged in (from the newcomer's
    // address for the per-address limit) is closed instead, and only when there is none is
    // the newcomer refused. A game logs in the moment it is connected, so it is always among
    // the newest and idle connections cannot keep it out.
    struct TLimits {
        // Connections at once, from everywhere.
        int maxClients = 500;
        // Connections from one address. A class behind one school router shares an address:
        // about 30 pupils, the teacher's game and games whose previous connection is not yet
        // gone fit in 40, while no single machine can take more than a small part of the
        // market or fill it with invented players.
        int maxPerAddress = 40;
        qsizetype maxMessageLength = TMessageFramer::kDefaultMaxLength;
        // A connection that has not logged in by then (or again, after logging out) is closed.
        std::chrono::milliseconds loginTimeout{5000};
        // Log lines about one address: up to logBurst at once (a class behind one router
        // arriving together: a connection and an entry each), then logLinesPerSecond. What is
        // held back is counted and reported in one line every logSummaryInterval. An address,
        // not a connection, because a connection costs an attacker nothing.
        int logBurst = 60;
        double logLinesPerSecond = 2;
        std::chrono::milliseconds logSummaryInterval{5000};
    };

    explicit TMarketServer(TLimits limits, QObject* parent = nullptr);
    TMarketServer() : TMarketServer(TLimits{}) {}
    ~TMarketServer() override;

    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    QString ErrorString() const { return server_.errorString(); }
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    int LoggedInCount() const;

    // Takes a new connection from `address` as Accept does: makes room or refuses it (then
    // the socket is aborted and freed), and watches it for messages and its close.
    void Admit(QTcpSocket* socket, const QByteArray& address);
    // Bytes read from a connection taken by Admit, cut into messages and handled in order,
    // as the socket's read handler does with what it reads. Tests and the fuzz target pass
    // bytes of their own on sockets that never connect.
    void Receive(QTcpSocket* socket, const QByteArray& bytes);

    // Receives one line for every event (connections, logins, departures, faults).
    std::function<void(const QString&)> OnLog;

    // What the teacher's console shows.
    struct TPlayer {
        int id = 0;
        QString name;
        int image = 0;
        QString address;
        QDateTime since;
        int trades = 0;
        bool extended = false; // speaks the extension
    };
    struct TTradeRecord {
        int number = 0; // 1, 2, ... in the order the trades were first reported
        QDateTime time;
        int idA = 0, idB = 0; // A reported first
        QString nameA, nameB;
        std::array<int, 6> offerA{}; // A's view: positive is what A received
        bool reportedByB = false;
        std::array<int, 6> offerB{}; // B's report, when it came
        bool Disputed() const;
    };
    enum class TEvent { Entered, Left, Refused, Trade, State, Notice };
    // Called after each change the console shows: an arrival or departure (the player), a
    // refused login (its address and why, in Norwegian), a new or completed trade (the record), the
    // market's opening or closing, a notice sent.
    std::function<void(TEvent, const TPlayer*, const TTradeRecord*, const QString&)> OnEvent;

    std::vector<TPlayer> Players() const;
    const std::deque<TTradeRecord>& Trades() const { return trades_; }
    bool IsOpen() const { return open_; }
    // Closing ends every login; games that speak the extension keep their connection and
    // log in again when the market reopens, the others are disconnected.
    void SetOpen(bool open);
    // Sends the teacher's text to every game that speaks the extension; returns how many.
    int Notify(const QString& text);
    // Trades kept for the console and the CSV; the oldest go first.
    static constexpr std::size_t kMaxTrades = 20000;
    static constexpr qsizetype kMaxNoticeLength = 300;

  private:
    struct TClient {
        QTcpSocket* socket = nullptr;
        TMessageFramer framer;
        int id = 0;          // 0 until logged in
        quint64 arrival = 0; // order of arrival, for making room
        QTimer* loginTimer = nullptr;
        QByteArray address;
        int port = 0;
        int image = 0;
        QByteArray name;
        bool extended = false; // sent FEATURES
        bool relay = false;    // can take relayed messages
        QDateTime since;
        int trades = 0;
    };

    struct TLogBudget {
        double lines = 0; // lines that may be written now
        qint64 at = 0;    // when `lines` was last brought up to date (ms)
        qint64 suppressed = 0;
    };

    void Accept();
    bool MakeRoom(const QByteArray& address);
    // A connection there is no room for is kept a moment, so that a game that announces the
    // extension hears why before it is closed; an older game is closed without a word, as for
    // every refusal it knows.
    void RefuseFull(QTcpSocket* socket);
    void ReadFull(QTcpSocket* socket);
    void DropFull(QTcpSocket* socket);
    void Close(QTcpSocket* socket);
    void Read(QTcpSocket* socket);
    void Handle(TClient& client, const QByteArray& message);
    void Login(TClient& client, const QByteArray& rest);
    void Leave(TClient& client);
    void Drop(QTcpSocket* socket);
    void Log(const QString& line) const;
    // A line about what came from `address`, written if its budget allows.
    void LogFrom(const QByteArray& address, const QString& line);
    TLogBudget& Budget(const QByteArray& address);
    void Summarise();
    static QByteArray Entered(const TClient& client);
    void Features(TClient& client, const QByteArray& rest);
    void ReportTrade(TClient& client, const QByteArray& rest);
    void Relay(TClient& client, const QByteArray& rest);
    // `why` goes to the log, `shown` (Norwegian) to the console.
    void Refuse(TClient& client, const char* reason, const QString& why, const QString& shown);
    TClient* LoggedIn(int id) const;
    TPlayer PlayerOf(const TClient& client) const;
    void Emit(TEvent event, const TPlayer* player, const TTradeRecord* trade,
              const QString& text = {}) const;

    TLimits limits_;
    QTcpServer server_;
    std::map<QTcpSocket*, std::unique_ptr<TClient>> clients_;
    // Connections being told the market is full: a few at a time, each for the login timeout
    // at most; beyond that they are closed at once.
    static constexpr std::size_t kTellingFull = 8;
    std::map<QTcpSocket*, TMessageFramer> full_;
    int nextId_ = 1;
    quint64 arrivals_ = 0;
    std::map<QByteArray, TLogBudget> logBudgets_;
    QElapsedTimer clock_;
    QTimer summaryTimer_;
    bool open_ = true;
    std::deque<TTradeRecord> trades_;
    int tradeNumber_ = 0;
    // Names of every player who has logged in, by identity, so a report may name a partner
    // who has just left. Bounded like the trades.
    std::map<int, QString> names_;
};
