// SPDX-License-Identifier: GPL-3.0-or-later
#include "marketconsole.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>

namespace {

using TStatus = QHttpServerResponder::StatusCode;

// Goods in the order of the wire's offers.
const char* const kGoods[] = {"sølv", "rav", "pelsverk", "jern", "smykker", "våpen"};
// Refusals a new page is shown.
constexpr qsizetype kShownRefusals = 50;
// Faces a game may choose.
constexpr int kFaceCount = 12;

// ISO 8601 text, the form every time in the JSON and CSV takes.
QString Stamp(const QDateTime& time) {
    return time.toString(Qt::ISODate);
}

// One player as the page's JSON, with the join time as an ISO stamp.
QJsonObject PlayerJson(const TMarketServer::TPlayer& p) {
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("image"), p.image},
            {QStringLiteral("address"), p.address},
            {QStringLiteral("since"), Stamp(p.since)},
            {QStringLiteral("trades"), p.trades},
            {QStringLiteral("extended"), p.extended}};
}

// The six goods counts of one side's offer as a JSON array, in the order of kGoods.
QJsonArray Six(const std::array<int, 6>& offer) {
    QJsonArray a;
    for (int n : offer) {
        a.append(n);
    }
    return a;
}

// Until B has reported, the trade shows as reported by one side; after that TTradeRecord::Disputed
// decides between the two other texts.
QString TradeStatus(const TMarketServer::TTradeRecord& t) {
    if (!t.reportedByB) {
        return QStringLiteral("meldt av én");
    }
    return t.Disputed() ? QStringLiteral("uenige") : QStringLiteral("bekreftet");
}

QJsonObject TradeJson(const TMarketServer::TTradeRecord& t) {
    return {{QStringLiteral("number"), t.number},
            {QStringLiteral("time"), Stamp(t.time)},
            {QStringLiteral("idA"), t.idA},
            {QStringLiteral("idB"), t.idB},
            {QStringLiteral("nameA"), t.nameA},
            {QStringLiteral("nameB"), t.nameB},
            {QStringLiteral("offerA"), Six(t.offerA)},
            {QStringLiteral("reportedByB"), t.reportedByB},
            {QStringLiteral("offerB"), Six(t.offerB)},
            {QStringLiteral("status"), TradeStatus(t)}};
}

// What one side gave, in words: "2 pelsverk, 1 jern"; positive entries are what `offer`'s
// owner received, so the owner gave the negative ones.
QString Gave(const std::array<int, 6>& offer, int sign) {
    // E.g. offerA = {0, 0, -2, 1, 0, 0}: with sign 1 the pelsverk entry gives n = 2 and the result
    // is "2 pelsverk"; with sign -1 only jern gives n = 1, so "1 jern". An offer with nothing to
    // give yields an empty string.
    QStringList parts;
    for (std::size_t k = 0; k < offer.size(); ++k) {
        const int n = -sign * offer[k];
        if (n > 0) {
            parts.append(QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(kGoods[k])));
        }
    }
    return parts.join(QStringLiteral(", "));
}

// A CSV cell: quoted, with quotes doubled, and text a spreadsheet would run as a formula
// turned into plain text.
QString Cell(QString text) {
    // E.g. "-3" becomes "'-3"; an empty cell is left alone and comes out as two quotes.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text[0])) {
        text.prepend(QLatin1Char('\''));
    }
    // Doubling comes after the prefix, so say "hi" ends up as "say ""hi""" once wrapped.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool LocalName(const QString& host) {
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

// Serves a file from Qt resources, or 404 when it cannot be opened; no-store makes the browser
// fetch it anew each time.
QHttpServerResponse Resource(const QString& path, const QByteArray& type) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QHttpServerResponse(TStatus::NotFound);
    }
    QHttpServerResponse response(type, file.readAll());
    response.setHeader("Cache-Control", "no-store");
    return response;
}

} // namespace

// Registers every route on http_: pages and data are wrapped by guarded, changes by action. It
// then hooks the market's events so they reach connected pages, and seeds the counters from the
// players and trades already on the server.
TMarketConsole::TMarketConsole(TMarketServer& server, QObject* parent)
    : QObject(parent), server_(server) {
    // A request that Allowed rejects gets a plain-text 403 before the handler runs.
    const auto guarded = [this](auto handler) {
        return [this, handler](const QHttpServerRequest& request) {
            if (!Allowed(request)) {
                return QHttpServerResponse("text/plain; charset=utf-8",
                                           QByteArrayLiteral("Mangler riktig nøkkel (token)."),
                                           TStatus::Forbidden);
            }
            return handler(request);
        };
    };
    // Actions change the market: they must come from the page's own script, which a form on
    // another site cannot imitate without the browser asking this server first.
    const auto action = [this](auto handler) {
        return [this, handler](const QHttpServerRequest& request) {
            // Besides the token or local-name rule, the request must carry X-Marketd-Console: 1,
            // which the page's script sets.
            if (!Allowed(request) || request.value("X-Marketd-Console") != "1") {
                return QHttpServerResponse(TStatus::Forbidden);
            }
            return handler(request);
        };
    };
    http_.route(QStringLiteral("/"), QHttpServerRequest::Method::Get,
                guarded([](const QHttpServerRequest&) {
                    return Resource(QStringLiteral(":/console/index.html"),
                                    "text/html; charset=utf-8");
                }));
    http_.route(QStringLiteral("/console.js"), QHttpServerRequest::Method::Get,
                guarded([](const QHttpServerRequest&) {
                    return Resource(QStringLiteral(":/console/console.js"),
                                    "text/javascript; charset=utf-8");
                }));
    http_.route(QStringLiteral("/console.css"), QHttpServerRequest::Method::Get,
                guarded([](const QHttpServerRequest&) {
                    return Resource(QStringLiteral(":/console/console.css"),
                                    "text/css; charset=utf-8");
                }));
    http_.route(QStringLiteral("/face"), QHttpServerRequest::Method::Get,
                guarded([](const QHttpServerRequest& request) {
                    bool ok = false;
                    const int n = request.query().queryItemValue(QStringLiteral("n")).toInt(&ok);
                    // Only n from 0 to 11 maps to a face file; anything else, including text that
                    // is not a number, is 404 before a path is built.
                    if (!ok || n < 0 || n >= kFaceCount) {
                        return QHttpServerResponse(TStatus::NotFound);
                    }
                    return Resource(QStringLiteral(":/console/face%1.svg").arg(n), "image/svg+xml");
                }));
    http_.route(
        QStringLiteral("/state"), QHttpServerRequest::Method::Get,
        guarded([this](const QHttpServerRequest&) { return QHttpServerResponse(Snapshot()); }));
    http_.route(QStringLiteral("/trades.csv"), QHttpServerRequest::Method::Get,
                guarded([this](const QHttpServerRequest&) {
                    QHttpServerResponse response("text/csv; charset=utf-8", Csv());
                    response.setHeader("Content-Disposition",
                                       "attachment; filename=\"handler.csv\"");
                    return response;
                }));
    http_.route(QStringLiteral("/notice"), QHttpServerRequest::Method::Post,
                action([this](const QHttpServerRequest& request) {
                    // A body of only whitespace is refused with 400; otherwise the reply says how
                    // many games Notify reported reaching.
                    const QString text = QString::fromUtf8(request.body()).trimmed();
                    if (text.isEmpty()) {
                        return QHttpServerResponse(TStatus::BadRequest);
                    }
                    const int reached = server_.Notify(text);
                    return QHttpServerResponse(QJsonObject{{QStringLiteral("reached"), reached}});
                }));
    http_.route(QStringLiteral("/close"), QHttpServerRequest::Method::Post,
                action([this](const QHttpServerRequest&) {
                    server_.SetOpen(false);
                    return QHttpServerResponse(TStatus::Ok);
                }));
    http_.route(QStringLiteral("/open"), QHttpServerRequest::Method::Post,
                action([this](const QHttpServerRequest&) {
                    server_.SetOpen(true);
                    return QHttpServerResponse(TStatus::Ok);
                }));
    // The page's live updates: the server hands a WebSocket upgrade on only when a route
    // takes the request, and this one writes nothing, so the handshake is the socket's alone.
    http_.route(QStringLiteral("/live"), QHttpServerRequest::Method::Get,
                [](const QHttpServerRequest&, QHttpServerResponder&&) {});
    http_.afterRequest([](QHttpServerResponse&& response) {
        // The page is the console's own: no other site may frame it or load its script.
        response.setHeader("X-Frame-Options", "DENY");
        response.setHeader("Content-Security-Policy",
                           "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self'");
        response.setHeader("Referrer-Policy", "no-referrer");
        return std::move(response);
    });
    connect(&http_, &QAbstractHttpServer::newWebSocketConnection, this,
            &TMarketConsole::AcceptSockets);
    // The server holds a single OnEvent hook, and this console takes it; the destructor clears it
    // again.
    server_.OnEvent = [this](TMarketServer::TEvent event, const TMarketServer::TPlayer* player,
                             const TMarketServer::TTradeRecord* trade,
                             const QString& text) { Event(event, player, trade, text); };
    // Everybody already there counts as arrived.
    arrivals_ = static_cast<qint64>(server_.Players().size());
    // Each existing trade adds the size of every entry of A's offer to that good's total, so a
    // trade in which A gives 2 pelsverk for 1 jern adds 2 and 1.
    for (const auto& t : server_.Trades()) {
        for (std::size_t k = 0; k < totals_.size(); ++k) {
            totals_[k] += std::abs(t.offerA[k]);
        }
    }
}

TMarketConsole::~TMarketConsole() {
    // Clearing the hook and disconnecting the sockets from this keeps any event or disconnected
    // signal from reaching the console while sockets_ is being destroyed.
    server_.OnEvent = nullptr;
    for (auto& socket : sockets_) {
        socket->disconnect(this);
    }
}

bool TMarketConsole::Listen(const QHostAddress& address, quint16 port) {
    // Any address but a loopback one, including every address, needs the token; each Listen draws
    // a fresh 24-character token.
    needsToken_ = !address.isLoopback();
    if (needsToken_) {
        static const char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        token_.clear();
        for (int i = 0; i < 24; ++i) {
            token_ += QLatin1Char(
                kAlphabet[QRandomGenerator::system()->bounded(int(sizeof(kAlphabet) - 1))]);
        }
    }
    // listen returns the port actually bound, which differs from a requested 0, or 0 on failure,
    // so Link prints a port a browser can use.
    port_ = http_.listen(address, port);
    return port_ != 0;
}

QString TMarketConsole::Link(const QString& host) const {
    QString link = QStringLiteral("http://%1:%2/").arg(host).arg(port_);
    if (needsToken_) {
        // Sent as a query item, which Allowed accepts as well as the X-Marketd-Token header.
        link += QStringLiteral("?token=") + token_;
    }
    return link;
}

bool TMarketConsole::Allowed(const QHttpServerRequest& request) const {
    if (!needsToken_) {
        // Served to this machine only: a page reached under another name is a site that
        // made its name point here.
        return LocalName(request.url().host());
    }
    // The token may come in the URL, as in the printed link, or in a header the page's script can
    // set.
    return request.query().queryItemValue(QStringLiteral("token")) == token_ ||
           request.value("X-Marketd-Token") == token_.toLatin1();
}

void TMarketConsole::AcceptSockets() {
    // Drains every pending connection, since one signal may stand for several.
    while (auto socket = http_.nextPendingWebSocketConnection()) {
        const QString token =
            QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("token"));
        // A browser names the page that opens a WebSocket, and lets any site open one: only
        // the console's own page may follow the market.
        const QUrl origin(socket->origin());
        // A socket without an Origin header skips this test and faces only the token or local-name
        // rule. One whose Origin host or port differs from the URL it asked for is refused, with
        // an absent port counting as 80 on both sides.
        const bool foreign =
            !socket->origin().isEmpty() && (origin.host() != socket->requestUrl().host() ||
                                            origin.port(80) != socket->requestUrl().port(80));
        if (foreign || (needsToken_ ? token != token_ : !LocalName(socket->requestUrl().host()))) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            // Handed to deleteLater so the closing socket is not deleted while Qt may still be
            // handling it.
            socket.release()->deleteLater();
            continue;
        }
        QWebSocket* raw = socket.get();
        // The socket removes itself from sockets_ on disconnect, through deleteLater rather than a
        // direct delete because this runs inside the socket's own signal.
        connect(raw, &QWebSocket::disconnected, this, [this, raw] {
            for (auto it = sockets_.begin(); it != sockets_.end(); ++it) {
                if (it->get() == raw) {
                    it->release()->deleteLater();
                    sockets_.erase(it);
                    break;
                }
            }
        });
        // Each new page gets a full snapshot before any live message, tagged with type "snapshot"
        // so the page can tell it from events.
        QJsonObject snapshot = Snapshot();
        snapshot.insert(QStringLiteral("type"), QStringLiteral("snapshot"));
        raw->sendTextMessage(
            QString::fromUtf8(QJsonDocument(snapshot).toJson(QJsonDocument::Compact)));
        sockets_.push_back(std::move(socket));
    }
}

QJsonObject TMarketConsole::Snapshot() const {
    QJsonArray players;
    for (const auto& p : server_.Players()) {
        players.append(PlayerJson(p));
    }
    QJsonArray trades;
    const auto& all = server_.Trades();
    // Only the last kSnapshotTrades trades are sent while tradeCount still gives the full number;
    // with no more trades than that, first is 0 and all are sent.
    const std::size_t first = all.size() > kSnapshotTrades ? all.size() - kSnapshotTrades : 0;
    for (std::size_t i = first; i < all.size(); ++i) {
        trades.append(TradeJson(all[i]));
    }
    QJsonArray totals;
    for (qint64 n : totals_) {
        totals.append(n);
    }
    return {{QStringLiteral("players"), players},
            {QStringLiteral("trades"), trades},
            {QStringLiteral("tradeCount"), static_cast<qint64>(all.size())},
            {QStringLiteral("totals"), totals},
            {QStringLiteral("open"), server_.IsOpen()},
            {QStringLiteral("arrivals"), arrivals_},
            {QStringLiteral("departures"), departures_},
            {QStringLiteral("refusals"), refusals_}};
}

// One CSV row per trade in the server's order, with CRLF line ends; the number is written bare and
// every text field goes through Cell.
QByteArray TMarketConsole::Csv() const {
    QString csv = QStringLiteral("nr,tid,spiller,partner,spiller ga,partner ga,status\r\n");
    for (const auto& t : server_.Trades()) {
        // The fifth column takes A's negative entries, the sixth A's positive ones, which are what
        // B gave.
        csv += QStringList{QString::number(t.number),
                           Cell(Stamp(t.time)),
                           Cell(t.nameA),
                           Cell(t.nameB),
                           Cell(Gave(t.offerA, 1)),
                           Cell(Gave(t.offerA, -1)),
                           Cell(TradeStatus(t))}
                   .join(QLatin1Char(','));
        csv += QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

// Turns one market event into a JSON message for every connected page, updating the counters
// Snapshot reports along the way; player is dereferenced for Entered and Left, and trade for
// Trade.
void TMarketConsole::Event(TMarketServer::TEvent event, const TMarketServer::TPlayer* player,
                           const TMarketServer::TTradeRecord* trade, const QString& text) {
    QJsonObject message;
    switch (event) {
    case TMarketServer::TEvent::Entered:
        ++arrivals_;
        message = {{QStringLiteral("type"), QStringLiteral("entered")},
                   {QStringLiteral("player"), PlayerJson(*player)}};
        break;
    case TMarketServer::TEvent::Left:
        ++departures_;
        message = {{QStringLiteral("type"), QStringLiteral("left")},
                   {QStringLiteral("id"), player->id}};
        break;
    case TMarketServer::TEvent::Refused: {
        const QJsonObject refusal{{QStringLiteral("time"), Stamp(QDateTime::currentDateTime())},
                                  {QStringLiteral("text"), text}};
        // Keeps only the last 50 refusals: the 51st pushes out the oldest.
        refusals_.append(refusal);
        while (refusals_.size() > kShownRefusals) {
            refusals_.removeFirst();
        }
        message = {{QStringLiteral("type"), QStringLiteral("refused")},
                   {QStringLiteral("refusal"), refusal}};
        break;
    }
    case TMarketServer::TEvent::Trade: {
        // Totals grow only on events whose record lacks B's report, adding the absolute entries of
        // A's offer as the constructor does.
        if (!trade->reportedByB) {
            for (std::size_t k = 0; k < totals_.size(); ++k) {
                totals_[k] += std::abs(trade->offerA[k]);
            }
        }
        QJsonArray totals;
        for (qint64 n : totals_) {
            totals.append(n);
        }
        message = {{QStringLiteral("type"), QStringLiteral("trade")},
                   {QStringLiteral("trade"), TradeJson(*trade)},
                   {QStringLiteral("totals"), totals}};
        break;
    }
    case TMarketServer::TEvent::State:
        message = {{QStringLiteral("type"), QStringLiteral("state")},
                   {QStringLiteral("open"), server_.IsOpen()}};
        break;
    case TMarketServer::TEvent::Notice:
        message = {{QStringLiteral("type"), QStringLiteral("notice")},
                   {QStringLiteral("text"), text},
                   {QStringLiteral("time"), Stamp(QDateTime::currentDateTime())}};
        break;
    }
    Broadcast(message);
}

// Sends one compact JSON text to each socket, dropping any whose unsent bytes exceed
// kMaxPendingBytes instead of queueing more.
void TMarketConsole::Broadcast(const QJsonObject& message) {
    if (sockets_.empty()) {
        return;
    }
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    for (auto it = sockets_.begin(); it != sockets_.end();) {
        QWebSocket* socket = it->get();
        if (socket->bytesToWrite() > kMaxPendingBytes) {
            // A page that does not keep up is let go rather than let marketd's memory grow.
            socket->disconnect(this);
            socket->abort();
            it->release()->deleteLater();
            it = sockets_.erase(it);
            continue;
        }
        socket->sendTextMessage(text);
        ++it;
    }
}
