// The market server: games log in, learn who else is at the market, and hear when
// someone leaves. The games then trade with each other directly.
#pragma once

#include "netmarket/messageframer.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <map>
#include <memory>

class QTcpSocket;

class TMarketServer : public QObject {
    Q_OBJECT
public:
    struct TLimits {
        int maxClients = 500;
        qsizetype maxMessageLength = TMessageFramer::kDefaultMaxLength;
    };

    explicit TMarketServer(TLimits limits, QObject* parent = nullptr);
    TMarketServer() : TMarketServer(TLimits{}) {}
    ~TMarketServer() override;

    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    QString ErrorString() const { return server_.errorString(); }
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    int LoggedInCount() const;

    // Receives one line for every event (connections, logins, departures, faults).
    std::function<void(const QString&)> OnLog;

private:
    struct TClient {
        QTcpSocket* socket = nullptr;
        TMessageFramer framer;
        int id = 0; // 0 until logged in
        QByteArray address;
        QByteArray port;
        QByteArray image;
        QByteArray name;
    };

    void Accept();
    void Read(QTcpSocket* socket);
    void Handle(TClient& client, const QByteArray& message);
    void Login(TClient& client, const QByteArray& rest);
    void Leave(TClient& client);
    void Drop(QTcpSocket* socket);
    void Log(const QString& line) const;
    static QByteArray Entered(const TClient& client);

    TLimits limits_;
    QTcpServer server_;
    std::map<QTcpSocket*, std::unique_ptr<TClient>> clients_;
    int nextId_ = 1;
};
