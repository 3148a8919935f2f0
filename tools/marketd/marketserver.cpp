#include "marketserver.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray kEnd = QByteArrayLiteral(" ENDMESSAGE");

// The value after `field` up to the next space, or to the end when `toEnd` is set.
QByteArray Field(const QByteArray& text, const QByteArray& field, bool toEnd = false) {
    const qsizetype at = text.indexOf(field);
    if (at < 0) {
        return {};
    }
    const qsizetype start = at + field.size();
    if (toEnd) {
        return text.mid(start);
    }
    const qsizetype end = text.indexOf(' ', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

bool IsNumber(const QByteArray& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

QString Printable(const QByteArray& bytes) {
    // Names travel as cp1252; for the log, Latin-1 is near enough and never fails.
    return QString::fromLatin1(bytes);
}

} // namespace

TMarketServer::TMarketServer(TLimits limits, QObject* parent) : QObject(parent), limits_(limits) {
    connect(&server_, &QTcpServer::newConnection, this, &TMarketServer::Accept);
}

TMarketServer::~TMarketServer() {
    for (auto& [socket, client] : clients_) {
        socket->disconnect(this);
        socket->deleteLater();
    }
}

bool TMarketServer::Listen(const QHostAddress& address, quint16 port) {
    if (!server_.listen(address, port)) {
        return false;
    }
    Log(QStringLiteral("listening on %1 port %2").arg(address.toString()).arg(server_.serverPort()));
    return true;
}

int TMarketServer::LoggedInCount() const {
    int n = 0;
    for (const auto& [socket, client] : clients_) {
        n += client->id != 0 ? 1 : 0;
    }
    return n;
}

void TMarketServer::Log(const QString& line) const {
    if (OnLog) {
        OnLog(line);
    }
}

void TMarketServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        bool isV4 = false;
        const quint32 v4 = socket->peerAddress().toIPv4Address(&isV4);
        const QByteArray address =
            (isV4 ? QHostAddress(v4) : socket->peerAddress()).toString().toLatin1();
        if (!MakeRoom(address)) {
            Log(QStringLiteral("refused %1: the market is full").arg(Printable(address)));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_unique<TClient>();
        client->socket = socket;
        client->framer = TMessageFramer(limits_.maxMessageLength);
        client->address = address;
        client->arrival = ++arrivals_;
        client->loginTimer = new QTimer(socket);
        client->loginTimer->setSingleShot(true);
        client->loginTimer->setInterval(limits_.loginTimeout);
        connect(client->loginTimer, &QTimer::timeout, this, [this, socket] {
            const auto it = clients_.find(socket);
            if (it != clients_.end()) {
                Log(QStringLiteral("%1: no login within %2 ms; closing")
                        .arg(Printable(it->second->address))
                        .arg(limits_.loginTimeout.count()));
                Close(socket);
            }
        });
        client->loginTimer->start();
        clients_.emplace(socket, std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
        Log(QStringLiteral("connection from %1").arg(Printable(address)));
    }
}

bool TMarketServer::MakeRoom(const QByteArray& address) {
    for (;;) {
        int fromAddress = 0;
        const TClient* oldest = nullptr;
        const TClient* oldestHere = nullptr;
        for (const auto& [socket, client] : clients_) {
            const bool here = client->address == address;
            fromAddress += here ? 1 : 0;
            if (client->id != 0) {
                continue;
            }
            if (oldest == nullptr || client->arrival < oldest->arrival) {
                oldest = client.get();
            }
            if (here && (oldestHere == nullptr || client->arrival < oldestHere->arrival)) {
                oldestHere = client.get();
            }
        }
        const TClient* victim = nullptr;
        if (fromAddress >= limits_.maxPerAddress) {
            victim = oldestHere;
        } else if (ClientCount() >= limits_.maxClients) {
            victim = oldest;
        } else {
            return true;
        }
        if (victim == nullptr) {
            return false; // everybody counted against the limit is a player
        }
        Log(QStringLiteral("%1: no login yet; closed to make room")
                .arg(Printable(victim->address)));
        Close(victim->socket);
    }
}

void TMarketServer::Close(QTcpSocket* socket) {
    socket->abort();
    Drop(socket); // in case the socket was not connected enough to report it
}

void TMarketServer::Read(QTcpSocket* socket) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) {
        return;
    }
    TClient& client = *it->second;
    client.framer.Append(socket->readAll());
    QByteArray message;
    while (clients_.count(socket) != 0 && client.framer.Next(message)) {
        Handle(client, message);
    }
    if (clients_.count(socket) != 0 && client.framer.Overflowed()) {
        Log(QStringLiteral("%1 sent a message that never ends; closing").arg(Printable(client.address)));
        Close(socket);
    }
}

void TMarketServer::Handle(TClient& client, const QByteArray& message) {
    const qsizetype space = message.indexOf(' ');
    const QByteArray keyword = space < 0 ? message : message.left(space);
    const QByteArray rest = space < 0 ? QByteArray() : message.mid(space + 1);
    if (keyword == "LOGIN") {
        Login(client, rest);
    } else if (keyword == "LOGOUT") {
        Leave(client);
    } else {
        Log(QStringLiteral("%1: unknown message %2").arg(Printable(client.address), Printable(keyword.left(40))));
    }
}

void TMarketServer::Login(TClient& client, const QByteArray& rest) {
    const QByteArray port = Field(rest, "PORT ");
    const QByteArray image = Field(rest, "IMAGE ");
    const QByteArray name = Field(rest, "NAME ", true);
    if (client.id != 0 || !IsNumber(port) || !IsNumber(image) || name.isEmpty()) {
        Log(QStringLiteral("%1: login refused").arg(Printable(client.address)));
        return;
    }
    client.id = nextId_++;
    client.loginTimer->stop();
    client.port = port;
    client.image = image;
    client.name = name;
    client.socket->write("LOGINACCEPT ID " + QByteArray::number(client.id) + kEnd);
    const QByteArray entered = Entered(client);
    for (const auto& [socket, other] : clients_) {
        if (other.get() != &client && other->id != 0) {
            client.socket->write(Entered(*other));
            socket->write(entered);
        }
    }
    Log(QStringLiteral("%1 (id %2) entered from %3 port %4")
            .arg(Printable(client.name))
            .arg(client.id)
            .arg(Printable(client.address), Printable(client.port)));
}

QByteArray TMarketServer::Entered(const TClient& client) {
    return "ENTERED ID " + QByteArray::number(client.id) + " IP " + client.address + " PORT " +
           client.port + " IMAGE " + client.image + " NAME " + client.name + kEnd;
}

void TMarketServer::Leave(TClient& client) {
    if (client.id == 0) {
        return;
    }
    const QByteArray left = "LEFT ID " + QByteArray::number(client.id) + kEnd;
    for (const auto& [socket, other] : clients_) {
        if (other.get() != &client && other->id != 0) {
            socket->write(left);
        }
    }
    Log(QStringLiteral("%1 (id %2) left").arg(Printable(client.name)).arg(client.id));
    client.id = 0;
    client.loginTimer->start();
}

void TMarketServer::Drop(QTcpSocket* socket) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) {
        return;
    }
    Leave(*it->second);
    it->second->loginTimer->stop();
    Log(QStringLiteral("%1 disconnected").arg(Printable(it->second->address)));
    clients_.erase(it);
    socket->deleteLater();
}
