// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson end to end: the real marketd program, the games' network clients (headless) on
// loopback, and the teacher's console loaded in a real browser (headless Chromium), whose
// screenshots are left in the build folder.
#include "netgame.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// marketd started on free ports of 127.0.0.1, stopped with SIGTERM.
class TMarketd {
  public:
    // Asks for port 0 on both the game and console listeners, so the system picks free ports; the
    // real numbers are read back from marketd's standard output below. Any extra arguments follow
    // the defaults.
    explicit TMarketd(const QStringList& extra = {}) {
        process.start(QStringLiteral(MARKETD_PROGRAM),
                      QStringList{QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("--port"), QStringLiteral("0"),
                                  QStringLiteral("--console-port"), QStringLiteral("0")} +
                          extra);
        EXPECT_TRUE(process.waitForStarted(3000));
        QByteArray out;
        // Reads output in 50 ms slices until a "console: " line has come and the buffer ends in a
        // newline, so no line is cut off when parsed. After 5 s the wait fails and Port may stay
        // 0, which the tests assert against.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                process.waitForReadyRead(50);
                out += process.readAllStandardOutput();
                return out.contains("console: ") && out.endsWith('\n');
            },
            5000));
        for (const QByteArray& line : out.split('\n')) {
            if (line.startsWith("listening on 127.0.0.1 port ")) {
                Port = static_cast<quint16>(line.mid(line.lastIndexOf(' ') + 1).toUInt());
            } else if (line.startsWith("console: ")) {
                // 9 is the length of "console: ", so Console keeps only the link that follows it.
                Console = QString::fromLatin1(line.mid(9));
            }
        }
    }
    // Sends SIGTERM straight to the process id, then gives marketd up to 5 s to exit.
    ~TMarketd() {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        process.waitForFinished(5000);
    }
    QProcess process;
    quint16 Port = 0;
    QString Console; // the link marketd printed
};

// Headless Chromium with a profile of its own, for one page at a time.
class TBrowser {
  public:
    // findExecutable returns an empty path when chromium is not on PATH; the tests that need it
    // skip then.
    TBrowser() : program_(QStandardPaths::findExecutable(QStringLiteral("chromium"))) {}
    bool Found() const { return !program_.isEmpty(); }

    // The page's document once its script has run.
    QString Dom(const QString& url) { return Run({QStringLiteral("--dump-dom"), url}); }
    // A picture of the page in the build folder's console-screenshots/.
    void Screenshot(const QString& url, const QString& name) {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        const QString file = QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name);
        // Removing the old picture first makes the exists check below prove that this run wrote
        // it.
        QFile::remove(file);
        Run({QStringLiteral("--window-size=1200,1000"), QStringLiteral("--screenshot=") + file,
             url});
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    }

  private:
    // Every run gets a fresh temporary profile, removed when `profile` goes out of scope after
    // Chromium has exited. The virtual time budget lets the page's script run before the DOM dump
    // or screenshot. With --dump-dom the document comes on standard output.
    QString Run(const QStringList& what) {
        QTemporaryDir profile;
        QProcess chromium;
        chromium.start(
            program_, QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                  QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                                  QStringLiteral("--no-first-run"),
                                  QStringLiteral("--disable-background-networking"),
                                  QStringLiteral("--disable-component-update"),
                                  QStringLiteral("--disable-sync"),
                                  QStringLiteral("--user-data-dir=") + profile.path(),
                                  QStringLiteral("--virtual-time-budget=3000")} +
                          what);
        // The test's own event loop keeps running, so marketd's games go on meanwhile.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return chromium.state() == QProcess::NotRunning; }, 60000));
        return QString::fromUtf8(chromium.readAllStandardOutput());
    }
    QString program_;
};

// status is 0 when the reply carries no HTTP status, as on a failed connection.
struct TReply {
    int status = 0;
    QByteArray body;
};

// A null `post` (the default) makes a GET; any non-null array, even the empty "" used for closing,
// makes a POST. The nested loop keeps this process's event loop turning, so the in-process games
// go on talking to marketd while the request waits.
TReply Http(const QString& url, const QByteArray& post = {}) {
    static QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("X-Marketd-Console", "1");
    QNetworkReply* reply = post.isNull() ? manager.get(request) : manager.post(request, post);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The reply is read before deleteLater, which frees it only once control is back in an event
    // loop.
    TReply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return r;
}

// One accepted proposal between two games: `from` gives one unit of `give` for one of `get`.
void Trade(TNetGame& from, TNetGame& to, int give, int get) {
    // Runs the whole exchange in order: invite, accept, propose, accept, dismiss, and after each
    // step asserts that the other game received the matching code. An assertion failure returns
    // from this helper only, not from the calling test.
    std::int32_t err = 0;
    TNetMerchant* remote = from.Remote(to.User.Name);
    ASSERT_NE(remote, nullptr);
    from.User.SetState(msInviting);
    ASSERT_TRUE(from.User.Invite(remote, err));
    ASSERT_EQ(to.NextCode(), mcInvited);
    ASSERT_TRUE(to.User.AnswerInvitation(anYes, err));
    ASSERT_EQ(from.NextCode(), mcInvitationAccepted);
    TOffer offer{};
    // The offer is from `from`'s side: -1 at `give`, +1 at `get`. Trade(astrid, bjorn, 2, 0) has
    // Astrid give one of kind 2 and get one of kind 0.
    offer[static_cast<std::size_t>(give)] = -1;
    offer[static_cast<std::size_t>(get)] = 1;
    ASSERT_TRUE(from.User.Propose(offer, err));
    ASSERT_EQ(to.NextCode(), mcProposal);
    ASSERT_TRUE(to.User.AnswerProposal(anYes, err));
    ASSERT_EQ(from.NextCode(), mcProposalAccepted);
    ASSERT_TRUE(from.User.Dismiss(err));
    ASSERT_EQ(to.NextCode(), mcDismissed);
}

} // namespace

TEST(Lesson, ThreePupilsTradeHearTheTeacherAndSeeTheMarketClose) {
    TBrowser browser;
    if (!browser.Found()) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    TMarketd marketd;
    ASSERT_NE(marketd.Port, 0);
    const QString page = marketd.Console;

    // The three ledgers hold 5, 4 + 2 and 3 units, the 14 in `total` below.
    auto astrid = std::make_unique<TNetGame>(QStringLiteral("Astrid"), 1, marketd.Port,
                                             Ledger({0, 0, 5, 0, 0, 0}));
    auto bjorn = std::make_unique<TNetGame>(QStringLiteral("Bjørn"), 3, marketd.Port,
                                            Ledger({4, 0, 0, 2, 0, 0}));
    // Gorm's game speaks only the base messages, as games before the console did.
    TTrade gormGoods = Ledger({0, 3, 0, 0, 0, 0});
    auto gorm = std::make_unique<TNetGame>(QStringLiteral("Gorm"), 7, marketd.Port, gormGoods);
    gorm->Client.UseExtension = false; // before its connection is made, from the event loop
    // Both lookups must succeed before the console is inspected, so each game already knows the
    // others.
    ASSERT_NE(astrid->Remote(QStringLiteral("Gorm")), nullptr);
    ASSERT_NE(gorm->Remote(QStringLiteral("Bjørn")), nullptr);

    // The DOM is read after the page's script has run; each player must appear in a name cell.
    QString dom = browser.Dom(page);
    for (const char* name : {"Astrid", "Bjørn", "Gorm"}) {
        EXPECT_TRUE(
            dom.contains(QStringLiteral("<td class=\"name\">%1</td>").arg(QString::fromUtf8(name))))
            << name;
    }
    browser.Screenshot(page, QStringLiteral("1-three-pupils"));

    // A second Astrid is refused in Norwegian; so is an old game's second Gorm, by closing.
    auto twin = std::make_unique<TNetGame>(QStringLiteral("astrid"), 2, marketd.Port, Ledger({}));
    // The refusal comes asynchronously, so its first message is awaited. The lower-case "astrid"
    // clashes with "Astrid", so the name is compared without regard to case, and the refused game
    // lists no merchants.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !twin->Messages.isEmpty(); }, 3000));
    EXPECT_TRUE(twin->Messages[0].startsWith(QStringLiteral("Navnet «astrid» er allerede i bruk")));
    EXPECT_EQ(twin->Market.MerchantCount(), 0);

    // Astrid and Bjørn trade; then Astrid and Gorm, whose game reports nothing.
    const int total = 5 + 4 + 2 + 3;
    Trade(*astrid, *bjorn, 2, 0); // a fur for a silver
    // Gorm gives one of kind 1 and gets one of kind 2. Each trade moves one unit each way, so the
    // sum over all three games stays 14.
    Trade(*gorm, *astrid, 1, 2);  // an amber for a fur
    const auto sum = [](const TTrade& t) {
        int n = 0;
        for (int k = 0; k < kGoodsKindCount; ++k) {
            n += t.Amount(static_cast<TGoodsKind>(k));
        }
        return n;
    };
    EXPECT_EQ(sum(astrid->Goods) + sum(bjorn->Goods) + sum(gorm->Goods), total);
    // Reports reach marketd asynchronously, so /state is polled with a full request each time
    // until both trades are counted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Http(page + QStringLiteral("state")).body.contains("\"tradeCount\":2"); },
        3000));
    dom = browser.Dom(page);
    // A trade's row names whoever reported first as the player; both orders are right.
    const auto row = [](const QString& a, const QString& gaveA, const QString& b,
                        const QString& gaveB, const QString& status) {
        // Both column orders are built because either partner may have reported first; `shows`
        // accepts either one.
        const QString form =
            QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>");
        return QStringList{form.arg(a, gaveA, b, gaveB, status),
                           form.arg(b, gaveB, a, gaveA, status)};
    };
    const auto shows = [&](const QStringList& either) {
        return dom.contains(either[0]) || dom.contains(either[1]);
    };
    EXPECT_TRUE(
        shows(row(QStringLiteral("Astrid"), QStringLiteral("1 pelsverk"), QStringLiteral("Bjørn"),
                  QStringLiteral("1 sølv"), QStringLiteral("bekreftet"))))
        << dom.toStdString();
    // Only order [0] is checked: Gorm's game reports nothing, so Astrid is always the first
    // reporter and the status is "meldt av én".
    EXPECT_TRUE(dom.contains(row(QStringLiteral("Astrid"), QStringLiteral("1 pelsverk"),
                                 QStringLiteral("Gorm"), QStringLiteral("1 rav"),
                                 QStringLiteral("meldt av én"))[0]));
    // The twin's refused login is logged on the console with its address.
    EXPECT_TRUE(dom.contains(QStringLiteral("Avvist: 127.0.0.1: navnet «astrid» er i bruk")));
    browser.Screenshot(page, QStringLiteral("2-trades"));
    // The CSV export holds the same confirmed row in either order; the escapes are Bjørn's and
    // sølv's UTF-8 bytes.
    const TReply csv = Http(page + QStringLiteral("trades.csv"));
    EXPECT_TRUE(csv.body.contains("\"Astrid\",\"Bj\xc3\xb8rn\",\"1 pelsverk\",\"1 s\xc3\xb8lv\","
                                  "\"bekreftet\"") ||
                csv.body.contains("\"Bj\xc3\xb8rn\",\"Astrid\",\"1 s\xc3\xb8lv\",\"1 pelsverk\","
                                  "\"bekreftet\""))
        << csv.body.toStdString();

    // The teacher's notice reaches both games that understand it.
    QStringList astridHeard, bjornHeard;
    // The handlers are set before the notice is posted; Gorm's game, without the extension, gets
    // none and must show nothing.
    astrid->Client.OnNotice = [&](const QString& t) { astridHeard.append(t); };
    bjorn->Client.OnNotice = [&](const QString& t) { bjornHeard.append(t); };
    // The POST body is the notice text itself.
    EXPECT_EQ(Http(page + QStringLiteral("notice"), "Markedet stenger om fem minutter").status,
              200);
    const QStringList notice{QStringLiteral("Markedet stenger om fem minutter")};
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return astridHeard == notice && bjornHeard == notice; }, 3000));

    // Closing: each game shows it; Gorm's old game loses its connection, told in Norwegian.
    EXPECT_EQ(Http(page + QStringLiteral("close"), "").status, 200);
    // Astrid's and Bjørn's games see the closing as a state change, while Gorm's only sees the
    // connection drop, which it reports as a message.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return astrid->Client.State() == TClient::TState::Closed &&
                   bjorn->Client.State() == TClient::TState::Closed && !gorm->Messages.isEmpty();
        },
        3000));
    // Gorm's only message is the lost-connection text, so it saw nothing it could not understand
    // before that.
    EXPECT_EQ(gorm->Messages, QStringList{TClient::kLostText});
    EXPECT_EQ(astrid->Market.MerchantCount(), 0);
    dom = browser.Dom(page);
    // After closing, the console shows the closed state and a count of zero players.
    EXPECT_TRUE(dom.contains(QStringLiteral("class=\"state closed\">Stengt<")));
    EXPECT_TRUE(dom.contains(QStringLiteral("På markedet <span id=\"playerCount\">(0)</span>")));
    browser.Screenshot(page, QStringLiteral("3-closed"));

    // Until then Gorm's game heard only what it knows, and Astrid's and Bjørn's no faults.
    EXPECT_TRUE(astrid->Messages.isEmpty()) << astrid->Messages.join('|').toStdString();
    EXPECT_TRUE(bjorn->Messages.isEmpty()) << bjorn->Messages.join('|').toStdString();
}

TEST(Lesson, TheConsoleBeyondThisMachineWantsTheToken) {
    TBrowser browser;
    if (!browser.Found()) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    // With the console bound to all interfaces, the printed link carries a token, and even
    // loopback requests need it.
    TMarketd marketd({QStringLiteral("--console-bind"), QStringLiteral("0.0.0.0")});
    const QUrl link(marketd.Console);
    ASSERT_TRUE(link.query().startsWith(QStringLiteral("token=")));
    // The printed port without the token gets the refusal page, and /state answers 403.
    const QString there = QStringLiteral("http://127.0.0.1:%1/").arg(link.port());
    EXPECT_TRUE(browser.Dom(there).contains(QStringLiteral("Mangler riktig nøkkel")));
    EXPECT_EQ(Http(there + QStringLiteral("state")).status, 403);
    // Appending the printed query unlocks the page.
    const QString withToken = there + QStringLiteral("?") + link.query();
    EXPECT_TRUE(browser.Dom(withToken).contains(QStringLiteral("<h2>På markedet")));
    browser.Screenshot(there, QStringLiteral("4-no-token"));
}

TEST(Lesson, GamesThatTakeNoConnectionsTradeThroughMarketd) {
    TMarketd marketd;
    ASSERT_NE(marketd.Port, 0);
    TNetGame astrid(QStringLiteral("Astrid"), 1, marketd.Port, Ledger({0, 0, 5, 0, 0, 0}));
    TNetGame bjorn(QStringLiteral("Bjørn"), 3, marketd.Port, Ledger({4, 0, 0, 2, 0, 0}));
    ASSERT_NE(astrid.Remote(QStringLiteral("Bjørn")), nullptr);
    // The relay must be announced to both games before their listen sockets close; otherwise no
    // route would be left.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return astrid.Client.ServerHas("RELAY") && bjorn.Client.ServerHas("RELAY"); }, 3000));
    // Both machines refuse incoming connections.
    astrid.Client.ListenSocket->close();
    bjorn.Client.ListenSocket->close();
    // A snapshot of both ledgers before trading, for the per-kind check below.
    const TTrade before[] = {astrid.Goods, bjorn.Goods};

    Trade(astrid, bjorn, 2, 0);
    // Bjørn gives one of his 2 of kind 3 and keeps the 1 checked below; Astrid, who started with
    // none of kind 0, ends with the 1 from the first trade.
    Trade(bjorn, astrid, 3, 2);
    // Trades only move goods, so the two games' total of each kind is unchanged.
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto g = static_cast<TGoodsKind>(k);
        EXPECT_EQ(astrid.Goods.Amount(g) + bjorn.Goods.Amount(g),
                  before[0].Amount(g) + before[1].Amount(g))
            << k;
    }
    EXPECT_EQ(astrid.Goods.Amount(gkSilver), 1);
    EXPECT_EQ(bjorn.Goods.Amount(gkIron), 1);
    // Each trade confirmed by both games shows as one "bekreftet" row, so two rows are awaited.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray csv = Http(marketd.Console + QStringLiteral("trades.csv")).body;
            return csv.count("bekreftet") == 2;
        },
        3000));
    EXPECT_TRUE(astrid.Messages.isEmpty()) << astrid.Messages.join('|').toStdString();
    EXPECT_TRUE(bjorn.Messages.isEmpty()) << bjorn.Messages.join('|').toStdString();
}
