// SPDX-License-Identifier: GPL-3.0-or-later
#include "marketserver.h"

#include "netmarket/peerprotocol.h"
#include "platform/codepage.h"

#include <QTcpSocket>
#include <algorithm>

namespace {

// Every message the server writes ends with this, and the leading space keeps it apart from the
// last field, as in "LOGINACCEPT ID 3 ENDMESSAGE".
const QByteArray kEnd = QByteArrayLiteral(" ENDMESSAGE");
// What the chieftain window lets a pupil choose: a name of up to 30 cp1252 characters and
// one of 12 faces.
constexpr qsizetype kNameMaxLength = 30;
// Faces are numbered from 0, so LoginFault takes 0..11.
constexpr int kFaceCount = 12;
// How much of a client's text one log line shows.
constexpr qsizetype kShownLength = 40;
// The extension's words this server knows (docs/protocol.md).
const QByteArray kFeatures = QByteArrayLiteral("NOTICES TRADES RELAY");
// The games' own messages, the only ones the server carries between them.
const QList<QByteArray> kPeerKeywords = {"INVITE",  "ANSWERINV",  "BUSY",       "DISMISS",
                                         "PROPOSE", "ANSWERPROP", "TEXTMESSAGE"};
// The bound on each of the six numbers in a TRADE report, which are taken as -999..999.
constexpr int kMaxUnitsReported = 999;
// Trades one game may have reported that its partners have not confirmed.
constexpr std::ptrdiff_t kMaxUnconfirmed = 20;
// Names remembered for trade reports that arrive after a partner left.
constexpr std::size_t kMaxNames = 5000;

// A name as two pupils would tell it apart: case and surrounding spaces do not count.
QString NameKey(const QByteArray& name) {
    // Two names clash when they match after trimming and case folding: " Ola" and "OLA" give the
    // same key, so Login refuses the second one.
    return FromCp1252(name).trimmed().toCaseFolded();
}

// Control characters here are the C0 range, DEL, and the C1 range 0x80..0x9F.
bool IsControl(QChar c) {
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

// A client's bytes for the log, read as the cp1252 the games write. Control characters and
// the backslash are written as escapes (ESC as \x1b), so nothing a client sends can move the
// teacher's cursor, clear the terminal or begin a line of its own; long text is cut.
QString Printable(const QByteArray& bytes, qsizetype max = kShownLength) {
    QString shown;
    // Only the first max bytes are decoded. cp1252 has one byte per character, so the cut counts
    // characters.
    for (QChar c : FromCp1252(bytes.left(max))) {
        if (IsControl(c)) {
            // ESC becomes "\x1b": two hex digits, zero-padded, after a backslash and x, all
            // printable.
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else if (c == QLatin1Char('\\')) {
            // The backslash is doubled so a client cannot send text that looks like one of the
            // escapes above.
            shown += QStringLiteral("\\\\");
        } else {
            shown += c;
        }
    }
    // The ellipsis is judged by the original byte count, so it marks exactly the text that was
    // cut.
    if (bytes.size() > max) {
        shown += QStringLiteral("…");
    }
    return shown;
}

// Why a login cannot be taken (empty when it can), with its fields.
QString LoginFault(const QByteArray& rest, std::int32_t& port, std::int32_t& image,
                   QByteArray& name) {
    qsizetype from = 0;
    QByteArray portText, imageText;
    // The fields are read in this order, with from carrying the position past each one. PORT must
    // come before IMAGE, and IMAGE before NAME.
    if (!MessageField(rest, "PORT ", from, portText) ||
        !MessageField(rest, "IMAGE ", from, imageText) ||
        !MessageField(rest, "NAME ", from, name, true)) {
        return QStringLiteral("not PORT, IMAGE and NAME");
    }
    if (!ParseNumber(portText, 1, 65535, port)) {
        return QStringLiteral("port %1 is not 1..65535").arg(Printable(portText));
    }
    if (!ParseNumber(imageText, 0, kFaceCount - 1, image)) {
        return QStringLiteral("face %1 is not 0..%2").arg(Printable(imageText)).arg(kFaceCount - 1);
    }
    // The name is kept as sent; trimming here only rejects a name made of spaces alone.
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("no name");
    }
    // The length is counted in bytes, which for cp1252 equals characters, so a 31-character name
    // is refused.
    if (name.size() > kNameMaxLength) {
        return QStringLiteral("name longer than %1 characters: %2")
            .arg(kNameMaxLength)
            .arg(Printable(name));
    }
    const QString text = FromCp1252(name);
    if (std::any_of(text.begin(), text.end(), IsControl)) {
        return QStringLiteral("control characters in the name: %1").arg(Printable(name));
    }
    // An empty string means the login is valid, and port, image and name are filled in.
    return {};
}

} // namespace

TMarketServer::TMarketServer(TLimits limits, QObject* parent) : QObject(parent), limits_(limits) {
    connect(&server_, &QTcpServer::newConnection, this, &TMarketServer::Accept);
    // clock_ gives the millisecond times the log budgets refill by.
    clock_.start();
    // The summary timer repeats every logSummaryInterval. It reports suppressed log lines and
    // forgets budgets that are full again.
    summaryTimer_.setInterval(limits_.logSummaryInterval);
    connect(&summaryTimer_, &QTimer::timeout, this, &TMarketServer::Summarise);
    summaryTimer_.start();
}

TMarketServer::~TMarketServer() {
    for (auto& [socket, client] : clients_) {
        // Disconnecting from this first keeps the sockets' later signals, such as disconnected,
        // from reaching a server that is being destroyed.
        socket->disconnect(this);
        socket->deleteLater();
    }
    for (auto& [socket, framer] : full_) {
        socket->disconnect(this);
        socket->deleteLater();
    }
}

bool TMarketServer::Listen(const QHostAddress& address, quint16 port) {
    if (!server_.listen(address, port)) {
        return false;
    }
    // serverPort shows the port the system chose when 0 was asked for.
    Log(QStringLiteral("listening on %1 port %2")
            .arg(address.toString())
            .arg(server_.serverPort()));
    return true;
}

// Only logged-in clients count; connections still waiting for a login are left out.
int TMarketServer::LoggedInCount() const {
    int n = 0;
    for (const auto& [socket, client] : clients_) {
        n += client->id != 0 ? 1 : 0;
    }
    return n;
}

void TMarketServer::Log(const QString& line) const {
    // Without an OnLog handler, lines are dropped.
    if (OnLog) {
        OnLog(line);
    }
}

// A token bucket per address. A newcomer starts with logBurst lines, and each elapsed millisecond
// adds logLinesPerSecond/1000, capped at logBurst. With a burst of 10 and 2 lines per second, an
// address with 4 lines left gains 3 after 1500 ms, reaching 7.
TMarketServer::TLogBudget& TMarketServer::Budget(const QByteArray& address) {
    const qint64 now = clock_.elapsed();
    TLogBudget& budget =
        logBudgets_.try_emplace(address, TLogBudget{double(limits_.logBurst), now}).first->second;
    budget.lines =
        std::min(double(limits_.logBurst),
                 budget.lines + double(now - budget.at) * limits_.logLinesPerSecond / 1000);
    budget.at = now;
    return budget;
}

void TMarketServer::LogFrom(const QByteArray& address, const QString& line) {
    TLogBudget& budget = Budget(address);
    // Each shown line costs one whole line of budget. Lines without budget are only counted, for
    // Summarise to report.
    if (budget.lines >= 1) {
        budget.lines -= 1;
        Log(line);
    } else {
        ++budget.suppressed;
    }
}

void TMarketServer::Summarise() {
    for (auto it = logBudgets_.begin(); it != logBudgets_.end();) {
        // Budget refills before the check, so an address that has been quiet long enough is found
        // full and forgotten.
        TLogBudget& budget = Budget(it->first);
        if (budget.suppressed > 0) {
            Log(QStringLiteral("%1: … %2 lines suppressed")
                    .arg(Printable(it->first))
                    .arg(budget.suppressed));
            budget.suppressed = 0;
        }
        // A full budget is what a newcomer gets anyway.
        it = budget.lines >= limits_.logBurst ? logBudgets_.erase(it) : std::next(it);
    }
}

void TMarketServer::Accept() {
    // Every waiting connection is taken in turn, since one signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        bool isV4 = false;
        const quint32 v4 = socket->peerAddress().toIPv4Address(&isV4);
        Admit(socket, (isV4 ? QHostAddress(v4) : socket->peerAddress()).toString().toLatin1());
    }
}

void TMarketServer::Admit(QTcpSocket* socket, const QByteArray& address) {
    // MakeRoom may close other connections that have not logged in before this one is let in.
    if (!MakeRoom(address)) {
        LogFrom(address, QStringLiteral("refused %1: the market is full").arg(Printable(address)));
        // Up to kTellingFull refused connections are kept so they can hear the reason; any beyond
        // that are cut at once.
        if (full_.size() < kTellingFull) {
            RefuseFull(socket);
        } else {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    auto client = std::make_unique<TClient>();
    client->socket = socket;
    client->framer = TMessageFramer(limits_.maxMessageLength);
    client->address = address;
    // The arrival number orders clients by age, so MakeRoom can close the oldest waiting one
    // first.
    client->arrival = ++arrivals_;
    // The timer is parented to the socket, so it is deleted with the socket.
    client->loginTimer = new QTimer(socket);
    client->loginTimer->setSingleShot(true);
    client->loginTimer->setInterval(limits_.loginTimeout);
    connect(client->loginTimer, &QTimer::timeout, this, [this, socket] {
        // The socket is looked up again because the client may have been dropped before the timer
        // fires.
        const auto it = clients_.find(socket);
        if (it != clients_.end()) {
            LogFrom(it->second->address, QStringLiteral("%1: no login within %2 ms; closing")
                                             .arg(Printable(it->second->address))
                                             .arg(limits_.loginTimeout.count()));
            Close(socket);
        }
    });
    client->loginTimer->start();
    clients_.emplace(socket, std::move(client));
    // Both handlers capture only the socket and look the client up on each call.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    LogFrom(address, QStringLiteral("connection from %1").arg(Printable(address)));
}

void TMarketServer::RefuseFull(QTcpSocket* socket) {
    // The framer keeps the clients' message length limit, so a refused connection cannot make it
    // buffer more.
    full_.emplace(socket, TMessageFramer(limits_.maxMessageLength));
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, socket] { DropFull(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { DropFull(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadFull(socket); });
    // A refused connection that sends nothing whole within loginTimeout is dropped.
    timer->start(limits_.loginTimeout);
}

void TMarketServer::ReadFull(QTcpSocket* socket) {
    const auto it = full_.find(socket);
    if (it == full_.end()) {
        return;
    }
    it->second.Append(socket->readAll());
    QByteArray message;
    // Nothing is answered until a whole message has arrived, unless the framer has overflowed.
    if (!it->second.Next(message)) {
        if (it->second.Overflowed()) {
            DropFull(socket);
        }
        return;
    }
    // Only a game that asks for the features can understand LOGINREFUSED. Any other first message
    // ends the connection silently.
    if (message.startsWith("FEATURES ") || message == "FEATURES") {
        // Told, then closed once the words are out (the disconnection drops it).
        socket->write("FEATURES " + kFeatures + kEnd);
        socket->write("LOGINREFUSED REASON FULL" + kEnd);
        // disconnectFromHost lets the written bytes go out before closing, where abort would
        // discard them.
        socket->disconnectFromHost();
    } else {
        DropFull(socket);
    }
}

void TMarketServer::DropFull(QTcpSocket* socket) {
    // An erase returning 0 means the socket was already dropped, for example when both the timer
    // and the disconnection fire.
    if (full_.erase(socket) != 0) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

// Closes connections that have not logged in until a new one from address fits both limits,
// recounting on every pass. With maxPerAddress 3 and three connections from the same address, one
// of them not logged in, that one is closed and the next pass counts two. If all three are
// players, the result is false.
bool TMarketServer::MakeRoom(const QByteArray& address) {
    for (;;) {
        int fromAddress = 0;
        const TClient* oldest = nullptr;
        const TClient* oldestHere = nullptr;
        for (const auto& [socket, client] : clients_) {
            const bool here = client->address == address;
            fromAddress += here ? 1 : 0;
            if (client->id != 0) {
                // Players are never closed to make room; only connections without a login are
                // candidates.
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
        // The per-address limit is checked first, and its victim must come from that same address.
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
        LogFrom(victim->address, QStringLiteral("%1: no login yet; closed to make room")
                                     .arg(Printable(victim->address)));
        Close(victim->socket);
    }
}

void TMarketServer::Close(QTcpSocket* socket) {
    // abort cuts the connection at once. If abort reports the disconnection itself, the Drop below
    // finds no entry and returns.
    socket->abort();
    Drop(socket); // in case the socket was not connected enough to report it
}

void TMarketServer::Read(QTcpSocket* socket) {
    // A read can be signalled for a socket that is already dropped, so data is read only while the
    // client is known.
    if (clients_.count(socket) != 0) {
        Receive(socket, socket->readAll());
    }
}

void TMarketServer::Receive(QTcpSocket* socket, const QByteArray& bytes) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) {
        return;
    }
    TClient& client = *it->second;
    client.framer.Append(bytes);
    QByteArray message;
    // Handle can close the socket, which erases the client and leaves the reference dangling. The
    // map is therefore checked before each message.
    while (clients_.count(socket) != 0 && client.framer.Next(message)) {
        Handle(client, message);
    }
    // The framer overflows when a message passes maxMessageLength without an end.
    if (clients_.count(socket) != 0 && client.framer.Overflowed()) {
        LogFrom(client.address, QStringLiteral("%1 sent a message that never ends; closing")
                                    .arg(Printable(client.address)));
        Close(socket);
    }
}

void TMarketServer::Handle(TClient& client, const QByteArray& message) {
    // The keyword is the text before the first space. A message without a space is all keyword,
    // with nothing after it.
    const qsizetype space = message.indexOf(' ');
    const QByteArray keyword = space < 0 ? message : message.left(space);
    const QByteArray rest = space < 0 ? QByteArray() : message.mid(space + 1);
    if (keyword == "LOGIN") {
        Login(client, rest);
    } else if (keyword == "LOGOUT") {
        Leave(client);
    } else if (keyword == "FEATURES") {
        Features(client, rest);
    } else if (keyword == "TRADE" && client.extended) {
        ReportTrade(client, rest);
    } else if (keyword == "RELAY" && client.extended) {
        Relay(client, rest);
    } else {
        LogFrom(client.address, QStringLiteral("%1: unknown message %2")
                                    .arg(Printable(client.address), Printable(keyword)));
    }
}

void TMarketServer::Login(TClient& client, const QByteArray& rest) {
    // A second LOGIN on the same connection is only logged, and the first login stays.
    if (client.id != 0) {
        LogFrom(
            client.address,
            QStringLiteral("%1: login refused, already logged in").arg(Printable(client.address)));
        return;
    }
    std::int32_t port = 0, image = 0;
    QByteArray name;
    // The checks run in order: a malformed login, then a closed market, then a taken name. The
    // first one that fails decides the reason sent.
    if (const QString fault = LoginFault(rest, port, image, name); !fault.isEmpty()) {
        Refuse(client, "INVALID", fault, QStringLiteral("ugyldig innlogging"));
        return;
    }
    if (!open_) {
        Refuse(client, "CLOSED", QStringLiteral("the market is closed"),
               QStringLiteral("markedet er stengt"));
        return;
    }
    const QString key = NameKey(name);
    // Only logged-in clients hold names, so a connection that has not logged in reserves nothing.
    for (const auto& [socket, other] : clients_) {
        if (other->id != 0 && NameKey(other->name) == key) {
            Refuse(client, "NAMETAKEN", QStringLiteral("the name %1 is taken").arg(Printable(name)),
                   QStringLiteral("navnet «%1» er i bruk").arg(Printable(name)));
            return;
        }
    }
    // Ids only grow, so a trade report naming an id that has left still points at one player.
    client.id = nextId_++;
    client.since = QDateTime::currentDateTime();
    client.trades = 0;
    client.loginTimer->stop();
    client.port = port;
    client.image = image;
    client.name = name;
    // The acceptance goes out first. Then the newcomer hears of each player already here, and each
    // of them hears of the newcomer.
    client.socket->write("LOGINACCEPT ID " + QByteArray::number(client.id) + kEnd);
    const QByteArray entered = Entered(client);
    for (const auto& [socket, other] : clients_) {
        if (other.get() != &client && other->id != 0) {
            client.socket->write(Entered(*other));
            socket->write(entered);
        }
    }
    LogFrom(client.address, QStringLiteral("%1 (id %2) entered from %3 port %4")
                                .arg(Printable(client.name))
                                .arg(client.id)
                                .arg(Printable(client.address))
                                .arg(client.port));
    // names_ is capped at kMaxNames, and one entry is removed before a new one is added.
    if (names_.size() >= kMaxNames) {
        names_.erase(names_.begin());
    }
    names_[client.id] = FromCp1252(client.name);
    const TPlayer player = PlayerOf(client);
    Emit(TEvent::Entered, &player, nullptr);
}

void TMarketServer::Refuse(TClient& client, const char* reason, const QString& why,
                           const QString& shown) {
    // An extended game stays connected after a refusal, so it can try another name or wait for the
    // market to open, unless its login was malformed. An old game is always closed.
    const bool stays = client.extended && qstrcmp(reason, "INVALID") != 0;
    LogFrom(client.address, QStringLiteral("%1: login refused, %2%3")
                                .arg(Printable(client.address), why,
                                     stays ? QString() : QStringLiteral("; closing")));
    Emit(TEvent::Refused, nullptr, nullptr,
         QStringLiteral("%1: %2").arg(Printable(client.address), shown));
    if (client.extended) {
        client.socket->write("LOGINREFUSED REASON " + QByteArray(reason) + kEnd);
    }
    if (!stays) {
        // The base messages have no refusal: an old game learns of it from the closed
        // connection, as when the market is full, and nobody else hears of it.
        client.socket->flush();
        Close(client.socket);
    } else if (qstrcmp(reason, "CLOSED") == 0) {
        client.loginTimer->stop(); // it waits for the market to open
    }
}

void TMarketServer::Features(TClient& client, const QByteArray& rest) {
    // Only the first FEATURES is answered.
    if (client.extended) {
        return;
    }
    client.extended = true;
    // Relayed messages reach this game only if it listed RELAY among its words; Relay checks this
    // flag on both ends.
    client.relay = rest.split(' ').contains("RELAY");
    client.socket->write("FEATURES " + kFeatures + kEnd);
    // An extended game that connects while the market is closed learns this before trying to log
    // in.
    if (!open_) {
        client.socket->write("MARKET CLOSED" + kEnd);
    }
}

TMarketServer::TClient* TMarketServer::LoggedIn(int id) const {
    for (const auto& [socket, client] : clients_) {
        // The id != 0 test keeps a search for 0 from matching a connection that has not logged in.
        if (client->id == id && id != 0) {
            return client.get();
        }
    }
    return nullptr;
}

bool TMarketServer::TTradeRecord::Disputed() const {
    // A trade only A has reported cannot be disputed yet.
    if (!reportedByB) {
        return false;
    }
    for (std::size_t k = 0; k < offerA.size(); ++k) {
        // Both reports must show the same exchange with opposite signs: if A reports 2 -1 0 0 0 0,
        // B must report -2 1 0 0 0 0.
        if (offerA[k] != -offerB[k]) {
            return true;
        }
    }
    return false;
}

void TMarketServer::ReportTrade(TClient& client, const QByteArray& rest) {
    const QList<QByteArray> words = rest.split(' ');
    std::int32_t partner = 0;
    std::array<int, 6> offer{};
    // A report is "ID <partner> OFFER" followed by six numbers, nine words in all. The partner
    // must be another id this server has handed out and still has a name for, even one who has
    // left.
    bool ok = client.id != 0 && words.size() == 9 && words[0] == "ID" && words[2] == "OFFER" &&
              ParseNumber(words[1], 1, nextId_ - 1, partner) && partner != client.id &&
              names_.count(partner) != 0;
    for (std::size_t k = 0; ok && k < offer.size(); ++k) {
        std::int32_t n = 0;
        ok = ParseNumber(words[static_cast<qsizetype>(k) + 3], -kMaxUnitsReported,
                         kMaxUnitsReported, n);
        offer[k] = n;
    }
    if (!ok) {
        LogFrom(client.address, QStringLiteral("%1: trade report ignored: %2")
                                    .arg(Printable(client.address), Printable(rest)));
        return;
    }
    // The partner's own report, when it came first and is still unmatched.
    for (auto it = trades_.rbegin(); it != trades_.rend(); ++it) {
        if (it->idA == partner && it->idB == client.id && !it->reportedByB) {
            it->reportedByB = true;
            it->offerB = offer;
            Emit(TEvent::Trade, nullptr, &*it);
            return;
        }
    }
    // A game reports each trade once, and its partner soon answers it: one with many reports
    // nobody confirms is making trades up, and is not let fill the teacher's page.
    const auto unconfirmed = std::count_if(trades_.begin(), trades_.end(), [&](const auto& t) {
        return t.idA == client.id && !t.reportedByB;
    });
    // After 20 reports from one game that no partner has answered, a 21st is dropped until some
    // are confirmed or pushed out of trades_.
    if (unconfirmed >= kMaxUnconfirmed) {
        LogFrom(client.address, QStringLiteral("%1: trade report ignored, %2 unconfirmed")
                                    .arg(Printable(client.address))
                                    .arg(unconfirmed));
        return;
    }
    if (trades_.size() >= kMaxTrades) {
        // trades_ holds at most kMaxTrades records, and the oldest goes first.
        trades_.pop_front();
    }
    TTradeRecord record;
    // The numbering keeps counting when old records are removed, so the console never sees a
    // number twice.
    record.number = ++tradeNumber_;
    record.time = QDateTime::currentDateTime();
    record.idA = client.id;
    record.idB = partner;
    record.nameA = FromCp1252(client.name);
    record.nameB = names_[partner];
    record.offerA = offer;
    trades_.push_back(record);
    // Counted once per trade for both players, from the first report.
    ++client.trades;
    // The partner is counted only while still logged in.
    if (TClient* other = LoggedIn(partner)) {
        ++other->trades;
    }
    LogFrom(client.address, QStringLiteral("%1 (id %2) traded with %3 (id %4)")
                                .arg(Printable(client.name))
                                .arg(client.id)
                                .arg(Printable(ToCp1252(record.nameB)))
                                .arg(partner));
    Emit(TEvent::Trade, nullptr, &trades_.back());
}

void TMarketServer::Relay(TClient& client, const QByteArray& rest) {
    const QList<QByteArray> words = rest.split(' ');
    std::int32_t to = 0;
    TClient* target =
        words.size() >= 5 && words[0] == "ID" && ParseNumber(words[1], 1, nextId_ - 1, to)
            ? LoggedIn(to)
            : nullptr;
    const bool ok = client.id != 0 && client.relay && target != nullptr && target->relay &&
                    target != &client && kPeerKeywords.contains(words[2]) &&
                    words[3] == QByteArray::number(client.id);
    if (!ok) {
        LogFrom(client.address, QStringLiteral("%1: relay refused: %2")
                                    .arg(Printable(client.address), Printable(rest)));
        // A game that cannot take relayed messages answers an invitation as busy, as a game
        // that cannot be reached does, so the inviter is not left waiting.
        if (client.id != 0 && client.relay && target != nullptr && !target->relay &&
            words[2] == "INVITE" && words[3] == QByteArray::number(client.id)) {
            // The server answers in the target's place: "RELAYED ID 7 BUSY 7 3" tells game 3 that
            // game 7 is busy.
            client.socket->write("RELAYED ID " + QByteArray::number(to) + " BUSY " +
                                 QByteArray::number(to) + ' ' + QByteArray::number(client.id) +
                                 kEnd);
        }
        return;
    }
    // This skips "ID" and the target id with their two spaces. For "ID 7 INVITE 3 ...", start is
    // 2+1+2 = 5, so "INVITE 3 ..." is forwarded under the sender's id.
    const qsizetype start = words[0].size() + words[1].size() + 2;
    target->socket->write("RELAYED ID " + QByteArray::number(client.id) + ' ' + rest.mid(start) +
                          kEnd);
}

std::vector<TMarketServer::TPlayer> TMarketServer::Players() const {
    std::vector<TPlayer> players;
    for (const auto& [socket, client] : clients_) {
        if (client->id != 0) {
            players.push_back(PlayerOf(*client));
        }
    }
    // Sorting by id gives the order in which players logged in.
    std::sort(players.begin(), players.end(),
              [](const TPlayer& a, const TPlayer& b) { return a.id < b.id; });
    return players;
}

TMarketServer::TPlayer TMarketServer::PlayerOf(const TClient& client) const {
    return TPlayer{
        client.id,    FromCp1252(client.name), client.image,   QString::fromLatin1(client.address),
        client.since, client.trades,           client.extended};
}

void TMarketServer::Emit(TEvent event, const TPlayer* player, const TTradeRecord* trade,
                         const QString& text) const {
    if (OnEvent) {
        OnEvent(event, player, trade, text);
    }
}

void TMarketServer::SetOpen(bool open) {
    // Setting the same state again does nothing and sends nothing.
    if (open == open_) {
        return;
    }
    open_ = open;
    Log(open ? QStringLiteral("the market is open") : QStringLiteral("the market is closed"));
    // Old games are collected first because Close erases from clients_, which would break a loop
    // over it.
    std::vector<QTcpSocket*> old;
    for (const auto& [socket, client] : clients_) {
        if (!client->extended && !open) {
            old.push_back(socket);
        }
    }
    // Games without the extension cannot be told: they lose their connection, and the
    // others see them leave.
    for (QTcpSocket* socket : old) {
        Close(socket);
    }
    for (const auto& [socket, client] : clients_) {
        if (!client->extended) {
            continue; // an old game that came while the market was closed
        }
        if (open) {
            socket->write("MARKET OPEN" + kEnd);
            // The login timer restarts, so a game that waited through the closing must now log in
            // within loginTimeout.
            client->loginTimer->start();
            continue;
        }
        // Everybody leaves at once; each game clears its own list on hearing the closing.
        if (client->id != 0) {
            const TPlayer player = PlayerOf(*client);
            // The id is cleared without sending LEFT to anyone, but TEvent::Left still reaches the
            // listener with the player as it was.
            client->id = 0;
            Emit(TEvent::Left, &player, nullptr);
        }
        client->loginTimer->stop();
        socket->write("MARKET CLOSED" + kEnd);
    }
    // State is emitted once per change, after every client has been told.
    Emit(TEvent::State, nullptr, nullptr);
}

int TMarketServer::Notify(const QString& text) {
    // The notice is cut to kMaxNoticeLength characters and simplified, so line breaks and runs of
    // spaces become single spaces.
    QByteArray bytes = ToCp1252(text.left(kMaxNoticeLength).simplified());
    // A notice containing ENDMESSAGE would end the message early, so the word is sent in lower
    // case.
    bytes.replace("ENDMESSAGE", "endmessage");
    int reached = 0;
    for (const auto& [socket, client] : clients_) {
        // Only logged-in extended games are sent the notice, and the returned count covers them
        // alone.
        if (client->extended && client->id != 0) {
            socket->write("NOTICE TEXT " + bytes + kEnd);
            ++reached;
        }
    }
    Log(QStringLiteral("notice to %1 games: %2").arg(reached).arg(Printable(bytes, 300)));
    Emit(TEvent::Notice, nullptr, nullptr, FromCp1252(bytes));
    return reached;
}

QByteArray TMarketServer::Entered(const TClient& client) {
    // NAME is the last field, so the name goes out as is, spaces and all.
    return "ENTERED ID " + QByteArray::number(client.id) + " IP " + client.address + " PORT " +
           QByteArray::number(client.port) + " IMAGE " + QByteArray::number(client.image) +
           " NAME " + client.name + kEnd;
}

void TMarketServer::Leave(TClient& client) {
    // A connection that never logged in has nothing to announce.
    if (client.id == 0) {
        return;
    }
    const QByteArray left = "LEFT ID " + QByteArray::number(client.id) + kEnd;
    for (const auto& [socket, other] : clients_) {
        if (other.get() != &client && other->id != 0) {
            socket->write(left);
        }
    }
    LogFrom(client.address,
            QStringLiteral("%1 (id %2) left").arg(Printable(client.name)).arg(client.id));
    const TPlayer player = PlayerOf(client);
    // The player is copied before the id is cleared, so the event still carries it. The connection
    // stays open and must log in again within loginTimeout.
    client.id = 0;
    client.loginTimer->start();
    Emit(TEvent::Left, &player, nullptr);
}

void TMarketServer::Drop(QTcpSocket* socket) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) {
        return;
    }
    Leave(*it->second);
    // Leave has just restarted the login timer, so it is stopped here before the client is erased.
    it->second->loginTimer->stop();
    LogFrom(it->second->address,
            QStringLiteral("%1 disconnected").arg(Printable(it->second->address)));
    clients_.erase(it);
    // deleteLater is used because this can run from the socket's own disconnected signal.
    socket->deleteLater();
}
