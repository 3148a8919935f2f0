// SPDX-License-Identifier: GPL-3.0-or-later
// The game's side of the network market: one connection to the market server (login, who
// comes and goes), a listening socket on which other games connect, one connection to the
// game the player is negotiating with, and short-lived callers: connections that have not
// yet sent a valid invitation, answered with "BUSY" while the player trades.
#pragma once

#include "market/merchant.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;
class TMarketConnection;
class TNetMarket;
class TNetMerchant;
class TTrade;

class TClient : public QObject {
    Q_OBJECT
  public:
    TClient(TNetMarket* market, QString serverIP, int serverPort);
    ~TClient() override;

    void Connect();
    void Disconnect();
    // Logs the merchant in now, or as soon as the server connection is made.
    void Login(TMerchant* merchant);
    // Says goodbye to the server and forgets every other player.
    void Logout();
    // Opens the connection on which `to`'s game hears `from`'s invitation.
    void ConnectToPeer(TMerchant* from, TMerchant* to);

    // Each sends one message on the connection to `to`'s game; false when there is none.
    bool SendAnswerInvitation(TAnswer answer, TMerchant* from, TMerchant* to);
    bool SendDismiss(TMerchant* from, TMerchant* to);
    // `offer` is the recipient's view; the message carries the sender's.
    bool SendProposal(const TOffer& offer, TMerchant* from, TMerchant* to);
    bool SendProposalAnswer(TAnswer answer, TMerchant* from, TMerchant* to);
    bool SendText(const QString& text, TMerchant* from, TMerchant* to);

    // The first merchant of the market's list with this identity, or none.
    TMerchant* FindMerchant(std::int32_t id) const;
    // The port actually listened on (the OS picks one when ListenPort is 0).
    int ListeningPort() const;

    // Bytes read from a connection: the server's, or another game's (the partner's or a
    // caller's). They are cut into messages, and each message is handled as it arrives. The
    // socket handlers pass on what they read; tests and the fuzz target pass bytes of their
    // own on connections without a network.
    void ReceiveFromServer(TMarketConnection* link, const QByteArray& bytes);
    void ReceiveFromPeer(TMarketConnection* link, const QByteArray& bytes);

    // Every message box of the client goes through here, so that the window decides how to
    // show it and tests are never stopped by one.
    std::function<void(const QString&)> OnMessage;

    // The market as the player sees it, for the window's indicator.
    enum class TState {
        NotConnected, // never reached, lost, or left
        Connecting,
        Connected, // logged in
        Closed,    // the teacher closed the market; the game waits for it to open
    };
    TState State() const { return state_; }
    std::function<void(TState)> OnStateChanged;
    // A message from the teacher, shown without stopping a trade.
    std::function<void(const QString&)> OnNotice;
    // The server could not be reached at all (after the message): the window may ask for
    // another address, set ServerIP and ServerPort and log in again.
    std::function<void()> OnUnreachable;
    // The server refused the player's name: the window may ask for another and log in again.
    std::function<void(const QString& name)> OnNameTaken;
    // Whether the server speaks the extension (known once it has answered the login).
    bool ServerExtended() const { return serverFeatures_.has_value(); }
    // The server's answer to FEATURES; none from a server that does not know it.
    bool ServerHas(const QByteArray& feature) const;

    // Norwegian explanations shown under the connection's own error text.
    static const QString kUnreachableText;
    static const QString kLostText;

    TMerchant* UserMerchant = nullptr;
    bool Connected = false;
    QString ServerIP;
    int ServerPort;
    TNetMarket* Market; // not owned

    struct TRemote {
        std::unique_ptr<TTrade> Goods;
        std::unique_ptr<TNetMerchant> Merchant; // freed before its ledger
    };
    std::vector<TRemote> Merchants;

    TMarketConnection* ServerSocket = nullptr;
    TMerchant* PeerFrom = nullptr;
    TMerchant* PeerTo = nullptr;
    TMarketConnection* PeerSocket = nullptr;
    QTcpServer* ListenSocket = nullptr;
    int ListenPort = 5555;
    // Incoming connections that have not sent a valid invitation. Only an invitation makes
    // one the connection to the partner, so a caller that says nothing never keeps the
    // player busy for others.
    std::vector<TMarketConnection*> Callers;

    // A caller that has not sent a whole first message within this time is closed: a game
    // sends its invitation as soon as it is connected.
    int GreetingTimeout = 3000; // ms
    static constexpr std::size_t kMaxCallers = 8;
    // No one address may hold more of the callers' places than this.
    static constexpr int kMaxCallersPerAddress = 2;
    // More than ConnectionBurst connections from one address within ConnectionBurstTime are
    // closed at once, unread: a game opens one per invitation.
    int ConnectionBurst = 10;
    int ConnectionBurstTime = 5000; // ms
    // An outgoing connection to a partner not made within this time goes through the
    // server instead, when the server carries messages between games.
    int PeerConnectTimeout = 3000; // ms
    // Whether the game may trade through the server at all (tests switch it off).
    bool RelayAllowed = true;
    // Whether the game offers the extension at all; without it the game speaks only the base
    // messages, as games built before the extension do.
    bool UseExtension = true;
    // A kind of fault from one address is shown at most once within this time, however many
    // connections it comes on.
    int FaultQuietTime = 60000; // ms

  private:
    void Message(const QString& text);
    TMarketConnection* Watch(QTcpSocket* socket, void (TClient::*read)(TMarketConnection*));

    void ServerConnected();
    void ServerRead(TMarketConnection* link);
    void ServerError(QTcpSocket* socket);
    void ServerFault(const QString& text);
    void DispatchServer(const QByteArray& message);
    void LoginAccepted(const QByteArray& rest);
    void Entered(const QByteArray& rest);
    void Left(const QByteArray& rest);
    void SendLogin();
    void ServerLost();
    void SetState(TState state);
    // Empties the market's list: the players and the player's own line.
    void ClearMarket();
    void Features(const QByteArray& rest);
    void LoginRefused(const QByteArray& rest);
    void MarketState(const QByteArray& rest);
    void Relayed(const QByteArray& rest);
    // Tells the server of a trade the player just made, when it wants to know.
    void ReportTrade(std::int32_t partner, const TOffer& offer);
    // Carries the connection to the partner through the server from now on.
    bool UseRelay(TMarketConnection* link);

    void ConnectionRequest();
    void PeerConnected(TMarketConnection* link);
    // Reads a connection to another game, the partner's or a busy one.
    void PeerRead(TMarketConnection* link);
    void PeerGone(TMarketConnection* link);
    void DispatchPeer(TMarketConnection* link, const QByteArray& message);
    void ApplyPeer(TMarketConnection* link, const QByteArray& keyword,
                   const QList<QByteArray>& words, const QByteArray& message, TNetMerchant* sender);
    bool Live(const TMarketConnection* link) const;
    void PeerFault(TMarketConnection* link, const QString& text);
    // The connection to the partner is gone: the negotiation ends on this side too.
    void LosePeer(TMarketConnection* link);
    void ClosePeer();
    void CloseCaller(TMarketConnection* link);
    // Whether another connection from this address may be read.
    bool Admit(const QString& address);
    // Whether a fault of this kind from this address is to be shown now.
    bool ShowFault(const QString& address, const QString& text);
    TMarketConnection* PeerLinkTo(const TMerchant* to) const;
    TNetMerchant* Remote(std::int32_t id) const;
    void RemoveRemote(std::size_t index);

    bool serverFaulted_ = false;
    TState state_ = TState::NotConnected;
    std::optional<QList<QByteArray>> serverFeatures_;
    bool leaving_ = false; // the game itself ends the connection
    QElapsedTimer clock_;
    struct TArrivals {
        qint64 Since = 0; // ms on clock_
        int Count = 0;
    };
    QHash<QString, TArrivals> arrivals_;
    QHash<QString, qint64> faultShown_; // by address and kind: when last shown, ms on clock_
};
