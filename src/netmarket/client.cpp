// SPDX-License-Identifier: GPL-3.0-or-later
#include "netmarket/client.h"

#include "market/trade.h"
#include "netmarket/marketconnection.h"
#include "netmarket/netmarket.h"
#include "netmarket/netmerchant.h"
#include "netmarket/peerprotocol.h"
#include "platform/codepage.h"

#include <QDebug>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kMaxID = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int32_t>::min();
// A chat text longer than this is cut, so the message stays well inside what the other
// game's framer accepts.
constexpr qsizetype kMaxChatLength = 1000;
// How much of a broken message a box shows.
constexpr qsizetype kShownBytes = 60;

QString Shown(const QByteArray& bytes) {
    return FromCp1252(bytes.left(kShownBytes));
}

// The address a connection comes from, an IPv4 address in its own form also when the
// listening socket reports it mapped into IPv6.
QString AddressOf(const QTcpSocket& socket) {
    const QHostAddress address = socket.peerAddress();
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

// What a box's text says without the particulars: the words before the first ": " or " - ",
// so "From ID not found: 999" and "From ID not found: 12" are one kind of fault.
QString FaultKind(const QString& text) {
    qsizetype end = text.size();
    for (const QString& mark : {QStringLiteral(": "), QStringLiteral(" - ")}) {
        const qsizetype at = text.indexOf(mark);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return text.left(end);
}

// The number after "ID " in a server message.
bool Identity(const QByteArray& rest, std::int32_t& id) {
    qsizetype from = 0;
    QByteArray word;
    return MessageField(rest, "ID ", from, word) && ParseNumber(word, 0, kMaxID, id);
}

// The extension's words this game speaks, announced before each login.
const QByteArray kFeatures = QByteArrayLiteral("FEATURES NOTICES TRADES RELAY ENDMESSAGE");
// The most of a teacher's notice shown.
constexpr qsizetype kMaxNoticeLength = 300;

// Sends game-to-game messages for `to` through the server: each as the framer would cut it
// (no terminator), wrapped in RELAY.
std::function<void(const QByteArray&)> RelayTo(TMarketConnection* server, std::int32_t to) {
    return [server = QPointer<TMarketConnection>(server), to](const QByteArray& message) {
        if (server == nullptr) {
            return;
        }
        QByteArray inner = message;
        if (inner.endsWith("ENDMESSAGE")) {
            inner.chop(10);
        }
        if (inner.endsWith(' ')) {
            inner.chop(1);
        }
        server->Send("RELAY ID " + QByteArray::number(to) + ' ' + inner + " ENDMESSAGE");
    };
}

} // namespace

const QString TClient::kUnreachableText =
    QStringLiteral("Finner ikke markedsserveren. Spør læreren om markedet er åpnet.");
const QString TClient::kLostText = QStringLiteral(
    "Forbindelsen til markedsserveren ble brutt. Spør læreren om markedet fortsatt er åpent.");

TClient::TClient(TNetMarket* market, QString serverIP, int serverPort)
    : ServerIP(std::move(serverIP)), ServerPort(serverPort), Market(market) {
    clock_.start();
}

TClient::~TClient() {
    // No socket event may reach a client that is being taken apart.
    for (QAbstractSocket* socket : findChildren<QAbstractSocket*>()) {
        socket->disconnect();
    }
    if (ListenSocket != nullptr) {
        ListenSocket->disconnect();
    }
    Merchants.clear();
}

void TClient::Message(const QString& text) {
    if (OnMessage) {
        OnMessage(text);
    } else {
        qWarning().noquote() << text;
    }
}

TMarketConnection* TClient::Watch(QTcpSocket* socket, void (TClient::*read)(TMarketConnection*)) {
    auto* link = new TMarketConnection(socket, this);
    connect(socket, &QIODevice::readyRead, link, [this, link, read] { (this->*read)(link); });
    return link;
}

// The server connection.

void TClient::Connect() {
    if (Connected) {
        Message(QStringLiteral("CONNECT: Already connected!"));
        return;
    }
    if (ServerSocket != nullptr) {
        ServerSocket->Close(); // an attempt still under way
    }
    serverFaulted_ = false;
    serverFeatures_.reset();
    leaving_ = false;
    SetState(TState::Connecting);
    auto* socket = new QTcpSocket;
    ServerSocket = Watch(socket, &TClient::ServerRead);
    connect(socket, &QAbstractSocket::connected, ServerSocket, [this] { ServerConnected(); });
    connect(socket, &QAbstractSocket::disconnected, ServerSocket, [this] { ServerLost(); });
    connect(socket, &QAbstractSocket::errorOccurred, ServerSocket,
            [this, socket] { ServerError(socket); });
    // Started from the event loop, so that a failure is never reported inside the caller.
    QTimer::singleShot(0, ServerSocket, [this, socket] {
        if (ServerIP.isEmpty()) {
            // No address yet: nothing to try, and nothing to report while the window asks.
            ServerSocket->Close();
            ServerSocket = nullptr;
            SetState(TState::NotConnected);
            return;
        }
        socket->connectToHost(ServerIP, static_cast<quint16>(ServerPort));
    });

    if (ListenSocket == nullptr) {
        ListenSocket = new QTcpServer(this);
        connect(ListenSocket, &QTcpServer::newConnection, this, &TClient::ConnectionRequest);
        if (!ListenSocket->listen(QHostAddress::Any, static_cast<quint16>(ListenPort))) {
            Message(QStringLiteral("ERROR: ") + ListenSocket->errorString());
        }
    }
}

void TClient::Disconnect() {
    if (!Connected) {
        Message(QStringLiteral("DISCONNECT: Not connected!"));
        return;
    }
    if (ServerSocket != nullptr) {
        ServerSocket->Close();
        ServerSocket = nullptr;
    }
    if (ListenSocket != nullptr) {
        ListenSocket->disconnect(this);
        ListenSocket->close();
        ListenSocket->deleteLater();
        ListenSocket = nullptr;
    }
    Connected = false;
}

void TClient::ServerError(QTcpSocket* socket) {
    // A close by the server is handled as a close, not reported as an error.
    if (socket->error() == QAbstractSocket::RemoteHostClosedError) {
        return;
    }
    const bool wasConnected = Connected;
    Message(QStringLiteral("ERROR: ") + socket->errorString() + QStringLiteral("\n\n") +
            (wasConnected ? kLostText : kUnreachableText));
    if (ServerSocket != nullptr) {
        ServerSocket->Close();
        ServerSocket = nullptr;
    }
    Connected = false;
    ClearMarket();
    SetState(TState::NotConnected);
    if (!wasConnected && OnUnreachable) {
        OnUnreachable();
    }
}

void TClient::ServerLost() {
    const bool told = leaving_;
    if (Connected) {
        Disconnect();
    }
    ClearMarket();
    SetState(TState::NotConnected);
    if (!told) {
        Message(kLostText);
    }
}

void TClient::SetState(TState state) {
    if (state != state_) {
        state_ = state;
        if (OnStateChanged) {
            OnStateChanged(state);
        }
    }
}

void TClient::ClearMarket() {
    ClosePeer();
    while (!Merchants.empty()) {
        RemoveRemote(Merchants.size() - 1);
    }
    if (UserMerchant != nullptr && Market->Merchants.contains(UserMerchant)) {
        std::int32_t err = kErrNone;
        Market->UnlistMerchant(UserMerchant, err);
    }
}

bool TClient::ServerHas(const QByteArray& feature) const {
    return serverFeatures_.has_value() && serverFeatures_->contains(feature);
}

void TClient::ServerConnected() {
    Connected = true;
    if (UseExtension) {
        ServerSocket->Send(kFeatures);
    }
    SendLogin();
}

void TClient::SendLogin() {
    if (UserMerchant != nullptr && ServerSocket != nullptr) {
        ServerSocket->Send(LoginMessage(ListeningPort(), UserMerchant->Image, UserMerchant->Name));
    }
}

int TClient::ListeningPort() const {
    return ListenSocket != nullptr && ListenSocket->isListening() ? ListenSocket->serverPort()
                                                                  : ListenPort;
}

void TClient::Login(TMerchant* merchant) {
    UserMerchant = merchant;
    if (Connected) {
        SendLogin();
    } else {
        Connect();
    }
}

void TClient::Logout() {
    if (!Connected) {
        Message(QStringLiteral("LOGOUT: Not connected!"));
        UserMerchant = nullptr;
        return;
    }
    UserMerchant = nullptr;
    leaving_ = true;
    ServerSocket->Send(QByteArrayLiteral("LOGOUT"));
    // Out now: the window frees the client right after logging out.
    ServerSocket->Socket->flush();
    ClosePeer();
    while (!Merchants.empty()) {
        RemoveRemote(Merchants.size() - 1);
    }
}

void TClient::ServerRead(TMarketConnection* link) {
    ReceiveFromServer(link, link->Socket->readAll());
}

void TClient::ReceiveFromServer(TMarketConnection* link, const QByteArray& bytes) {
    link->Framer.Append(bytes);
    QByteArray message;
    while (link == ServerSocket && link->Framer.Next(message)) {
        DispatchServer(message);
    }
    if (link == ServerSocket && link->Framer.Overflowed()) {
        // Nothing more can be read from it.
        ServerFault(QStringLiteral("Unknown message: (no end after %1 bytes)")
                        .arg(TMessageFramer::kDefaultMaxLength));
        Disconnect();
    }
}

void TClient::ServerFault(const QString& text) {
    // One box per connection: a broken server must not bury the player in them.
    if (!serverFaulted_) {
        serverFaulted_ = true;
        Message(text);
    }
}

void TClient::DispatchServer(const QByteArray& message) {
    const qsizetype space = message.indexOf(' ');
    const QByteArray keyword = space < 0 ? message : message.left(space);
    const QByteArray rest = space < 0 ? QByteArray() : message.mid(space + 1);
    if (keyword == "LOGINACCEPT") {
        LoginAccepted(rest);
    } else if (keyword == "ENTERED") {
        Entered(rest);
    } else if (keyword == "LEFT") {
        Left(rest);
    } else if (keyword == "FEATURES" && UseExtension) {
        Features(rest);
    } else if (keyword == "LOGINREFUSED" && UseExtension) {
        LoginRefused(rest);
    } else if (keyword == "NOTICE" && ServerExtended()) {
        if (OnNotice && rest.startsWith("TEXT ")) {
            OnNotice(FromCp1252(rest.mid(5, kMaxNoticeLength)));
        }
    } else if (keyword == "MARKET" && ServerExtended()) {
        MarketState(rest);
    } else if (keyword == "RELAYED" && ServerHas("RELAY")) {
        Relayed(rest);
    } else if (keyword == "LOGIN") {
        ServerFault(QStringLiteral("Message not allowed: ") + Shown(keyword));
    } else {
        ServerFault(QStringLiteral("Unknown message: ") + Shown(keyword));
    }
}

void TClient::LoginAccepted(const QByteArray& rest) {
    std::int32_t id = 0;
    if (!Identity(rest, id)) {
        ServerFault(QStringLiteral("LOGINACCEPT: Wrong parameters"));
        return;
    }
    if (UserMerchant == nullptr || Market->Merchants.contains(UserMerchant) ||
        Remote(id) != nullptr) {
        // Accepted twice, after logging out, or under another player's identity.
        ServerFault(QStringLiteral("Message not allowed: LOGINACCEPT"));
        return;
    }
    std::int32_t err = kErrNone;
    UserMerchant->ID = id;
    Market->ListMerchant(UserMerchant, err);
    SetState(TState::Connected);
}

void TClient::Features(const QByteArray& rest) {
    if (!serverFeatures_) {
        serverFeatures_ = rest.split(' ');
    }
}

void TClient::LoginRefused(const QByteArray& rest) {
    if (!ServerExtended() || UserMerchant == nullptr) {
        ServerFault(QStringLiteral("Message not allowed: LOGINREFUSED"));
        return;
    }
    if (rest == "REASON NAMETAKEN") {
        const QString name = UserMerchant->Name;
        Message(QStringLiteral("Navnet «%1» er allerede i bruk på markedet. Velg et annet navn "
                               "og prøv igjen.")
                    .arg(name));
        // The game lets go of the connection itself; logging in again makes a new one.
        leaving_ = true;
        Disconnect();
        SetState(TState::NotConnected);
        if (OnNameTaken) {
            OnNameTaken(name);
        }
    } else if (rest == "REASON CLOSED") {
        SetState(TState::Closed);
    } else if (rest == "REASON FULL") {
        Message(QStringLiteral("Markedet er fullt: det er ikke plass til flere akkurat nå. Prøv "
                               "igjen om litt."));
        leaving_ = true;
        Disconnect();
        SetState(TState::NotConnected);
    } else {
        Message(QStringLiteral("Markedsserveren tok ikke imot innloggingen."));
    }
}

void TClient::MarketState(const QByteArray& rest) {
    if (rest == "CLOSED") {
        ClearMarket();
        SetState(TState::Closed);
    } else if (rest == "OPEN" && state_ == TState::Closed) {
        SetState(TState::Connecting);
        SendLogin();
    }
}

void TClient::ReportTrade(std::int32_t partner, const TOffer& offer) {
    if (!ServerHas("TRADES") || ServerSocket == nullptr) {
        return;
    }
    QByteArray message = "TRADE ID " + QByteArray::number(partner) + " OFFER";
    for (const std::int32_t entry : offer) {
        message += ' ' + QByteArray::number(entry);
    }
    ServerSocket->Send(message + " ENDMESSAGE");
}

void TClient::Entered(const QByteArray& rest) {
    qsizetype from = 0;
    QByteArray id, ip, port, image, name;
    std::int32_t nId = 0, nPort = 0, nImage = 0;
    const bool ok = MessageField(rest, "ID ", from, id) && MessageField(rest, "IP ", from, ip) &&
                    MessageField(rest, "PORT ", from, port) &&
                    MessageField(rest, "IMAGE ", from, image) &&
                    MessageField(rest, "NAME ", from, name, true) &&
                    ParseNumber(id, 0, kMaxID, nId) && ParseNumber(port, 1, 65535, nPort) &&
                    ParseNumber(image, kMinInt, kMaxID, nImage) && !ip.isEmpty();
    // Identities must stay unique: a second merchant with a known one could speak for it.
    if (!ok || FindMerchant(nId) != nullptr || Remote(nId) != nullptr ||
        (UserMerchant != nullptr && UserMerchant->ID == nId)) {
        ServerFault(QStringLiteral("ENTERED: Wrong parameters"));
        return;
    }
    TRemote remote;
    remote.Goods = std::make_unique<TTrade>();
    remote.Merchant = std::make_unique<TNetMerchant>(remote.Goods.get(), FromCp1252(name),
                                                     QString::fromLatin1(ip), nPort);
    remote.Merchant->Image = nImage;
    remote.Merchant->ID = nId;
    remote.Merchant->Client = this;
    TNetMerchant* merchant = remote.Merchant.get();
    Merchants.push_back(std::move(remote));
    std::int32_t err = kErrNone;
    Market->ListMerchant(merchant, err);
}

void TClient::Left(const QByteArray& rest) {
    std::int32_t id = -1;
    const TNetMerchant* leaving = Identity(rest, id) ? Remote(id) : nullptr;
    if (leaving == nullptr) {
        ServerFault(QStringLiteral("LEAVE: No merchant matching id found."));
        return;
    }
    const auto it = std::find_if(Merchants.begin(), Merchants.end(),
                                 [&](const TRemote& r) { return r.Merchant.get() == leaving; });
    RemoveRemote(static_cast<std::size_t>(it - Merchants.begin()));
}

void TClient::RemoveRemote(std::size_t index) {
    TNetMerchant* merchant = Merchants[index].Merchant.get();
    if (PeerSocket != nullptr && PeerSocket->PeerID == merchant->ID) {
        ClosePeer();
    }
    if (merchant->Partner != nullptr) {
        // The player's merchant is left idle with no partner, and the window is told the
        // trade is over, so its trading table does not wait for someone who is gone.
        std::int32_t err = kErrNone;
        merchant->Dismiss(err);
    }
    if (PeerFrom == merchant) {
        PeerFrom = nullptr;
    }
    if (PeerTo == merchant) {
        PeerTo = nullptr;
    }
    std::int32_t err = kErrNone;
    Market->UnlistMerchant(merchant, err);
    Merchants.erase(Merchants.begin() + static_cast<std::ptrdiff_t>(index));
}

TMerchant* TClient::FindMerchant(std::int32_t id) const {
    for (TMerchant* merchant : Market->Merchants) {
        if (merchant->ID == id) {
            return merchant;
        }
    }
    return nullptr;
}

TNetMerchant* TClient::Remote(std::int32_t id) const {
    if (id < 0) {
        return nullptr;
    }
    for (const TRemote& remote : Merchants) {
        if (remote.Merchant->ID == id) {
            return remote.Merchant.get();
        }
    }
    return nullptr;
}

// Connections between games.

void TClient::ConnectionRequest() {
    while (QTcpSocket* socket = ListenSocket->nextPendingConnection()) {
        const QString address = AddressOf(*socket);
        const auto fromThere =
            std::count_if(Callers.begin(), Callers.end(), [&](const TMarketConnection* c) {
                return AddressOf(*c->Socket) == address;
            });
        if (!Admit(address) || Callers.size() >= kMaxCallers ||
            fromThere >= kMaxCallersPerAddress) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        TMarketConnection* link = Watch(socket, &TClient::PeerRead);
        Callers.push_back(link);
        // Until its invitation is taken, a caller's close only frees its place.
        const auto gone = [this, link] {
            PeerGone(link);
            CloseCaller(link);
        };
        connect(socket, &QAbstractSocket::disconnected, link, gone);
        connect(socket, &QAbstractSocket::errorOccurred, link, gone);
        QTimer::singleShot(GreetingTimeout, link, [this, link] { CloseCaller(link); });
    }
}

bool TClient::Admit(const QString& address) {
    const qint64 now = clock_.elapsed();
    if (arrivals_.size() > 256) {
        // Addresses that have been quiet for a while are forgotten.
        arrivals_.removeIf(
            [&](const auto& entry) { return now - entry.value().Since > ConnectionBurstTime; });
    }
    TArrivals& arrivals = arrivals_[address];
    if (arrivals.Count == 0 || now - arrivals.Since > ConnectionBurstTime) {
        arrivals.Since = now;
        arrivals.Count = 0;
    }
    return ++arrivals.Count <= ConnectionBurst;
}

bool TClient::ShowFault(const QString& address, const QString& text) {
    const qint64 now = clock_.elapsed();
    if (faultShown_.size() > 256) {
        faultShown_.removeIf(
            [&](const auto& entry) { return now - entry.value() >= FaultQuietTime; });
    }
    const QString key = address + QLatin1Char('\n') + FaultKind(text);
    const auto it = faultShown_.constFind(key);
    if (it != faultShown_.constEnd() && now - it.value() < FaultQuietTime) {
        return false;
    }
    faultShown_.insert(key, now);
    return true;
}

void TClient::ConnectToPeer(TMerchant* from, TMerchant* to) {
    ClosePeer();
    PeerFrom = from;
    PeerTo = to;
    const auto* remote = dynamic_cast<const TNetMerchant*>(to);
    if (remote == nullptr) {
        return;
    }
    auto* socket = new QTcpSocket;
    TMarketConnection* link = PeerSocket = Watch(socket, &TClient::PeerRead);
    link->PeerID = to->ID;
    connect(socket, &QAbstractSocket::connected, link, [this, link] { PeerConnected(link); });
    connect(socket, &QAbstractSocket::disconnected, link, [this, link] { PeerGone(link); });
    // A partner that cannot be reached directly may still be reached through the server.
    connect(socket, &QAbstractSocket::errorOccurred, link, [this, link] {
        if (!UseRelay(link)) {
            PeerGone(link);
        }
    });
    QTimer::singleShot(PeerConnectTimeout, link, [this, link] { UseRelay(link); });
    // Started from the event loop: a refusal reported inside Invite would reach the player's
    // merchant before Invite has made it the inviter.
    const QString address = remote->Address;
    const auto port = static_cast<quint16>(remote->Port);
    QTimer::singleShot(0, link, [socket, address, port] { socket->connectToHost(address, port); });
}

bool TClient::UseRelay(TMarketConnection* link) {
    const bool direct = link->Socket->state() == QAbstractSocket::ConnectedState;
    if (link != PeerSocket || link->Relay || direct || !RelayAllowed || !ServerHas("RELAY") ||
        ServerSocket == nullptr) {
        return false;
    }
    link->Socket->disconnect();
    link->Socket->abort();
    link->Relay = RelayTo(ServerSocket, link->PeerID);
    PeerConnected(link);
    return true;
}

void TClient::Relayed(const QByteArray& rest) {
    const qsizetype idEnd = rest.indexOf(' ', 3);
    std::int32_t from = -1;
    if (!rest.startsWith("ID ") || idEnd < 0 ||
        !ParseNumber(rest.mid(3, idEnd - 3), 0, kMaxID, from) || Remote(from) == nullptr) {
        ServerFault(QStringLiteral("RELAYED: Wrong parameters"));
        return;
    }
    const QByteArray inner = rest.mid(idEnd + 1);
    if (PeerSocket != nullptr && PeerSocket->Relay && PeerSocket->PeerID == from) {
        DispatchPeer(PeerSocket, inner);
        return;
    }
    if (!inner.startsWith("INVITE ")) {
        return; // a late message of a negotiation that is over
    }
    // An invitation through the server is a caller like one on the listening socket.
    auto* link = new TMarketConnection(new QTcpSocket, this);
    link->Relay = RelayTo(ServerSocket, from);
    Callers.push_back(link);
    DispatchPeer(link, inner);
    CloseCaller(link); // unless the invitation made it the partner's connection
}

void TClient::PeerConnected(TMarketConnection* link) {
    if (link == PeerSocket && PeerFrom != nullptr && PeerTo != nullptr &&
        PeerFrom->Goods != nullptr) {
        link->Send(InviteMessage(PeerFrom->ID, PeerTo->ID, *PeerFrom->Goods));
    }
}

void TClient::PeerGone(TMarketConnection* link) {
    if (link != PeerSocket) {
        return;
    }
    PeerRead(link); // what arrived before the close still counts
    if (link == PeerSocket) {
        LosePeer(link);
    }
}

void TClient::LosePeer(TMarketConnection* link) {
    TNetMerchant* peer = Remote(link->PeerID);
    ClosePeer();
    if (peer == nullptr || UserMerchant == nullptr || UserMerchant->Partner != peer) {
        return;
    }
    // A lost invitation counts as busy; a lost trade ends, and the window is told.
    std::int32_t err = kErrNone;
    if (UserMerchant->State == msInviting) {
        peer->AnswerInvitation(anBusy, err);
    } else {
        peer->Dismiss(err);
    }
}

void TClient::ClosePeer() {
    if (PeerSocket != nullptr) {
        PeerSocket->Close();
        PeerSocket = nullptr;
    }
    PeerFrom = nullptr;
    PeerTo = nullptr;
}

void TClient::CloseCaller(TMarketConnection* link) {
    const auto it = std::find(Callers.begin(), Callers.end(), link);
    if (it != Callers.end()) {
        Callers.erase(it);
        link->Close();
    }
}

bool TClient::Live(const TMarketConnection* link) const {
    return link == PeerSocket || std::find(Callers.begin(), Callers.end(), link) != Callers.end();
}

void TClient::PeerRead(TMarketConnection* link) {
    if (Live(link)) {
        ReceiveFromPeer(link, link->Socket->readAll());
    }
}

void TClient::ReceiveFromPeer(TMarketConnection* link, const QByteArray& bytes) {
    if (!Live(link)) {
        return;
    }
    link->Framer.Append(bytes);
    QByteArray message;
    while (Live(link) && link->Framer.Next(message)) {
        DispatchPeer(link, message);
    }
    if (Live(link) && link->Framer.Overflowed()) {
        PeerFault(link, QStringLiteral("Unknown merchant message - (no end after %1 bytes)")
                            .arg(TMessageFramer::kDefaultMaxLength));
    }
}

void TClient::PeerFault(TMarketConnection* link, const QString& text) {
    // Once per connection, and once a while per address: a hostile game that opens
    // connection after connection must not bury the player in boxes.
    if (!link->Faulted) {
        link->Faulted = true;
        if (ShowFault(AddressOf(*link->Socket), text)) {
            Message(text);
        }
    }
    if (link == PeerSocket) {
        LosePeer(link);
    } else {
        CloseCaller(link);
    }
}

void TClient::DispatchPeer(TMarketConnection* link, const QByteArray& message) {
    const QList<QByteArray> words = message.split(' ');
    const QByteArray& keyword = words[0];
    const QByteArray rest = message.mid(keyword.size() + 1);
    if (words.size() < 3) {
        PeerFault(link, QStringLiteral("Unknown merchant message - ") + Shown(rest));
        return;
    }
    // Only another player may send, only on the connection that names it, and only to
    // this player.
    std::int32_t from = -1;
    std::int32_t to = -1;
    TNetMerchant* sender = ParseNumber(words[1], 0, kMaxID, from) ? Remote(from) : nullptr;
    if (sender == nullptr || (link->PeerID >= 0 && link->PeerID != from)) {
        PeerFault(link, QStringLiteral("From ID not found: ") + Shown(words[1]));
        return;
    }
    if (UserMerchant == nullptr || !ParseNumber(words[2], 0, kMaxID, to) ||
        FindMerchant(to) != UserMerchant) {
        PeerFault(link, QStringLiteral("To ID not found: ") + Shown(words[2]));
        return;
    }
    if (link != PeerSocket && PeerSocket != nullptr) {
        link->Send(BusyMessage(to, from));
        CloseCaller(link); // it has its answer; nothing else will be heard on it
        return;
    }
    ApplyPeer(link, keyword, words, message, sender);
}

void TClient::ApplyPeer(TMarketConnection* link, const QByteArray& keyword,
                        const QList<QByteArray>& words, const QByteArray& message,
                        TNetMerchant* sender) {
    const QString wrong = FromCp1252(keyword) + QStringLiteral(": Wrong parameters");
    TMerchant* player = UserMerchant;
    std::int32_t err = kErrNone;
    static const QList<QByteArray> kPeerKeywords = {
        "INVITE", "ANSWERINV", "BUSY", "DISMISS", "PROPOSE", "ANSWERPROP", "TEXTMESSAGE"};
    if (!kPeerKeywords.contains(keyword)) {
        PeerFault(link, QStringLiteral("Unknown merchant message - ") +
                            Shown(message.mid(keyword.size() + 1)));
        return;
    }
    // An invitation opens a connection, and only an invitation may.
    if ((keyword == "INVITE") != (link->PeerID < 0)) {
        PeerFault(link, QStringLiteral("Message not allowed: ") + Shown(keyword));
        return;
    }
    // Each message must fit the state both sides are in; one that does not is a message
    // the other game sent too late, or a lie, and changes nothing here.
    const auto inStep = [&](TMerchantState playerState, TMerchantState senderState) {
        return player->Partner == sender && sender->Partner == player &&
               player->State == playerState && sender->State == senderState;
    };
    if (keyword == "INVITE") {
        TTrade goods;
        if (!ReadLedger(words, 3, goods)) {
            PeerFault(link, wrong);
            return;
        }
        // A valid invitation makes the caller the connection to the partner.
        const auto it = std::find(Callers.begin(), Callers.end(), link);
        if (it != Callers.end()) {
            Callers.erase(it);
        }
        PeerSocket = link;
        link->PeerID = sender->ID;
        *sender->Goods = goods;
        // A busy player declines through the stand-in, which answers "D".
        sender->Invite(player, err);
    } else if (keyword == "ANSWERINV") {
        TTrade goods;
        if (words.size() < 4 || !ReadLedger(words, 4, goods)) {
            PeerFault(link, wrong);
        } else if (inStep(msInviting, msInvited)) {
            const TAnswer answer = words[3].toUpper() == "A" ? anYes : anNo;
            *sender->Goods = goods;
            sender->AnswerInvitation(answer, err);
            if (answer != anYes) {
                LosePeer(link);
            }
        }
    } else if (keyword == "BUSY" || keyword == "DISMISS") {
        if (words.size() != 3) {
            PeerFault(link, wrong);
            return;
        }
        if (keyword == "BUSY") {
            sender->AnswerInvitation(anBusy, err);
        } else {
            sender->Dismiss(err);
        }
        LosePeer(link);
    } else if (keyword == "PROPOSE") {
        TOffer offer{};
        if (!ReadOffer(words, 3, offer)) {
            PeerFault(link, wrong);
        } else if (inStep(msAwaitingProposal, msMyTurn)) {
            // The player's merchant receives the negated offer, its own view.
            sender->Propose(offer, err);
        }
    } else if (keyword == "ANSWERPROP") {
        if (words.size() != 4) {
            PeerFault(link, wrong);
        } else if (inStep(msProposed, msProposalReceived)) {
            const TAnswer answer = words[3].toUpper() == "A" ? anYes : anNo;
            const TOffer offer = player->Offer;
            // An acceptance that the ledgers cannot carry out is a lie, not a trade.
            if (sender->AnswerProposal(answer, err)) {
                if (answer == anYes) {
                    ReportTrade(sender->ID, offer);
                }
            } else if (err == kErrOfferOutOfRange) {
                PeerFault(link, wrong);
            }
        }
    } else { // TEXTMESSAGE: the text runs from after the two identities to the terminator
        const qsizetype start = keyword.size() + words[1].size() + words[2].size() + 3;
        sender->SendText(FromCp1252(message.mid(start)), err);
    }
}

TMarketConnection* TClient::PeerLinkTo(const TMerchant* to) const {
    if (PeerSocket == nullptr || to == nullptr || to->ID < 0 || PeerSocket->PeerID != to->ID) {
        return nullptr;
    }
    return PeerSocket;
}

bool TClient::SendAnswerInvitation(TAnswer answer, TMerchant* from, TMerchant* to) {
    TMarketConnection* link = PeerLinkTo(to);
    if (link == nullptr || from->Goods == nullptr) {
        return false;
    }
    link->Send(AnswerInvitationMessage(answer == anYes, from->ID, to->ID, *from->Goods));
    if (answer != anYes) {
        ClosePeer(); // a declined invitation ends the conversation
    }
    return true;
}

bool TClient::SendDismiss(TMerchant* from, TMerchant* to) {
    TMarketConnection* link = PeerLinkTo(to);
    if (link == nullptr) {
        return false;
    }
    // An invitation withdrawn before the connection was made needs no message.
    link->Send(DismissMessage(from->ID, to->ID));
    ClosePeer();
    return true;
}

bool TClient::SendProposal(const TOffer& offer, TMerchant* from, TMerchant* to) {
    TMarketConnection* link = PeerLinkTo(to);
    if (link == nullptr) {
        return false;
    }
    link->Send(ProposeMessage(from->ID, to->ID, Negated(offer)));
    return true;
}

bool TClient::SendProposalAnswer(TAnswer answer, TMerchant* from, TMerchant* to) {
    TMarketConnection* link = PeerLinkTo(to);
    if (link == nullptr) {
        return false;
    }
    link->Send(AnswerProposalMessage(answer == anYes, from->ID, to->ID));
    if (answer == anYes) {
        // The player's merchant accepted: its offer is applied as soon as this returns.
        ReportTrade(to->ID, from->Offer);
    }
    return true;
}

bool TClient::SendText(const QString& text, TMerchant* from, TMerchant* to) {
    TMarketConnection* link = PeerLinkTo(to);
    if (link == nullptr) {
        return false;
    }
    link->Send(TextMessage(from->ID, to->ID, text.left(kMaxChatLength)));
    return true;
}
