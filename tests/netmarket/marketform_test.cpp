// SPDX-License-Identifier: GPL-3.0-or-later
// The market window in a network market: the chat shows, inviting a remote player shows the
// wait dialog until the answer comes, and leaving the market logs out.
#include "controls/picturebutton.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "market/separatedgoodscontainer.h"
#include "market/serveraddress.h"
#include "marketserver.h"
#include "netgame.h"
#include "netmarket/inetmsgdlg.h"
#include "settings/settings.h"
#include "testpictures.h"
#include "whenmodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A game folder whose only market is the network market of a server on loopback.
class NetworkMarketWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
        Settings().ProgramFolder = folder.path() + QLatin1Char('/');
        Settings().PicsPath = folder.path() + QLatin1Char('/');
        Settings().SoundOff = true;
        QFile ini(folder.filePath(QStringLiteral("skorva.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Market]\nMARKETS=1\nLISTENPORT=0\n[Market1]\nTYPE=NETWORK\nNAME=Klassen\n"
                  "IP=127.0.0.1\nPORT=" +
                  QByteArray::number(server.Port()) + "\n");
    }
    void TearDown() override { Settings() = saved; }

    TMarketServer server;
    QTemporaryDir folder;
    const TSettings saved = Settings();
};

} // namespace

TEST_F(NetworkMarketWindow, InvitingARemotePlayerWaitsInTheNetworkDialog) {
    auto goods = GoodsPictures();
    auto bubbles = BubblePictures();
    TTrade village = Ledger({0, 0, 3, 0, 0, 0});
    TNetGame bjorn(QStringLiteral("Bjørn"), 2, server.Port(), Ledger({2, 0, 0, 0, 0, 0}));
    {
        TMarketForm form(nullptr, bubbles.get(), goods.get());
        WhenModal<TMarketDlg>([](TMarketDlg* d) {
            d->MarketLB->setCurrentRow(0);
            d->OkBtn->click();
        });
        WhenModal<TMarketForm>([&](TMarketForm* f) {
            // The player is listed when the server accepts the login, Bjørn as he is announced.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->MerchLB->count() == 2; }, 3000));
            const auto row = f->MerchLB->findItems(QStringLiteral("Bjørn"), Qt::MatchExactly);
            ASSERT_EQ(row.size(), 1);
            f->MerchLB->setCurrentItem(row[0]);
            f->InviteBtn->click();
            EXPECT_TRUE(f->NetMsgDlg->isVisible());
            EXPECT_EQ(f->NetMsgDlg->Panel1->text(),
                      QStringLiteral("Vent og se om handelsmannen vil handle med deg"));
            EXPECT_FALSE(f->InviteBtn->isEnabled());

            ASSERT_EQ(bjorn.NextCode(), mcInvited);
            std::int32_t err = 0;
            ASSERT_TRUE(bjorn.User.AnswerInvitation(anYes, err));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));
            EXPECT_FALSE(f->NetMsgDlg->isVisible());
            EXPECT_TRUE(f->InviteBtn->isEnabled());
            EXPECT_TRUE(f->ChatEdit->isVisible());
            EXPECT_EQ(f->PartnerBox->Items.size(), 2);

            f->ChatEdit->setText(QStringLiteral("Hei, Bjørn"));
            QTest::keyClick(f->ChatEdit, Qt::Key_Return);
            EXPECT_EQ(bjorn.NextCode(), mcText);
            EXPECT_EQ(bjorn.User.LastText, QStringLiteral("Hei, Bjørn"));
            f->accept();
        });
        form.Run(QStringLiteral("Harald"), 1, village);
    }
    // Leaving the market in the middle of the trade: Bjørn's game hears it.
    EXPECT_EQ(bjorn.NextCode(), mcDismissed);
    EXPECT_EQ(bjorn.User.State, msIdle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bjorn.Market.MerchantCount() == 1; }, 3000));
}

// With no address in the settings the pupil is asked once; the answer (a host name here) is
// remembered for the next visit, and asked for again only when it cannot be reached.
TEST_F(NetworkMarketWindow, TheServersAddressIsAskedForOnceAndRemembered) {
    auto goods = GoodsPictures();
    auto bubbles = BubblePictures();
    TTrade village = Ledger({0, 0, 3, 0, 0, 0});
    QFile ini(folder.filePath(QStringLiteral("skorva.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Market]\nMARKETS=1\nLISTENPORT=0\n[Market1]\nTYPE=NETWORK\nNAME=Klassen\nIP=\n");
    ini.close();
    Settings().LocalPath = folder.path() + QLatin1Char('/');
    const QString here = QStringLiteral("localhost:%1").arg(server.Port());
    // Answered from a timer, as a pupil would, without waiting inside the window's loop:
    // the question comes from the window's own event loop.
    const auto visit = [&](const QString& typed) {
        TMarketForm form(nullptr, bubbles.get(), goods.get());
        WhenModal<TMarketDlg>([](TMarketDlg* d) {
            d->MarketLB->setCurrentRow(0);
            d->OkBtn->click();
        });
        int asked = 0;
        bool listed = false;
        QTimer pupil;
        QObject::connect(&pupil, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QInputDialog*>(modal)) {
                ++asked;
                question->setTextValue(typed);
                typed.isEmpty() ? question->reject() : question->accept();
            } else if (auto* f = qobject_cast<TMarketForm*>(modal);
                       f != nullptr && f->MerchLB->count() == 1) {
                listed = true;
                f->accept();
            }
        });
        pupil.start(20);
        QTimer::singleShot(10000, &form, [&form] { form.reject(); });
        form.Run(QStringLiteral("Harald"), 1, village);
        EXPECT_TRUE(listed) << typed.toStdString();
        EXPECT_EQ(asked, typed.isEmpty() ? 0 : 1) << typed.toStdString();
        QStringList boxes;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                boxes.append(box->text());
                box->close();
            }
        }
        return boxes;
    };
    EXPECT_EQ(visit(here), QStringList{}) << "nothing tried before the pupil answers";
    const auto remembered = [&] {
        QFile memory(folder.filePath(QStringLiteral("marketserver.ini")));
        return memory.open(QIODevice::ReadOnly) ? memory.readAll() : QByteArray();
    };
    EXPECT_TRUE(remembered().contains(here.toLatin1())) << remembered().toStdString();
    visit(QString()); // not asked again

    // The remembered server is gone: asked again, with the reason.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 nobody = closed.serverPort();
    closed.close();
    RememberServer(folder.filePath(QStringLiteral("marketserver.ini")), QStringLiteral("Klassen"),
                   {QStringLiteral("127.0.0.1"), nobody});
    const QStringList told = visit(QStringLiteral("127.0.0.1:%1").arg(server.Port()));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(TClient::kUnreachableText));
    EXPECT_TRUE(remembered().contains(QByteArray::number(server.Port())));
}

// A lesson as the window shows it: the indicator, a teacher's notice that leaves the trade
// going, the market's closing and reopening.
TEST_F(NetworkMarketWindow, TheTeachersNoticeAndTheClosingAreShownWithoutStoppingTheTrade) {
    auto goods = GoodsPictures();
    auto bubbles = BubblePictures();
    TTrade village = Ledger({0, 0, 3, 0, 0, 0});
    TNetGame bjorn(QStringLiteral("Bjørn"), 2, server.Port(), Ledger({2, 0, 0, 0, 0, 0}));
    const auto boxWith = [](const QString& title) -> QMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box != nullptr && box->isVisible() && box->windowTitle() == title) {
                return box;
            }
        }
        return nullptr;
    };
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(0);
        d->OkBtn->click();
    });
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->MerchLB->count() == 2; }, 3000));
        EXPECT_EQ(f->NetStateLabel->text(), QStringLiteral("● Tilkoblet"));
        // The player invites Bjørn, who accepts: the trading table is open.
        const auto row = f->MerchLB->findItems(QStringLiteral("Bjørn"), Qt::MatchExactly);
        ASSERT_EQ(row.size(), 1);
        f->MerchLB->setCurrentItem(row[0]);
        f->InviteBtn->click();
        ASSERT_EQ(bjorn.NextCode(), mcInvited);
        std::int32_t err = 0;
        ASSERT_TRUE(bjorn.User.AnswerInvitation(anYes, err));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));
        // The player proposes; Bjørn's answer is still to come.
        ASSERT_TRUE(f->UserMerchant->Propose({1, 0, -1, 0, 0, 0}, err));
        ASSERT_EQ(bjorn.NextCode(), mcProposal);

        server.Notify(QStringLiteral("Markedet stenger om fem minutter"));
        QMessageBox* notice = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (notice = boxWith(QStringLiteral("Melding fra læreren"))); }, 3000));
        EXPECT_EQ(notice->text(), QStringLiteral("Markedet stenger om fem minutter"));
        EXPECT_FALSE(notice->isModal());
        // The trade goes on under the notice: Bjørn accepts and the goods move.
        ASSERT_TRUE(bjorn.User.AnswerProposal(anYes, err));
        ASSERT_TRUE(QTest::qWaitFor([&] { return village.Amount(gkSilver) == 1; }, 3000));
        EXPECT_EQ(f->PageControl->currentWidget(), f->TradePage);

        // The partner's departure is told in a box of its own, answered here as a pupil would.
        QStringList told;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told.append(box->text());
                box->accept();
            }
        });
        answerer.start(20);
        server.SetOpen(false);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f->NetStateLabel->text() == QStringLiteral("● Markedet er stengt"); },
            3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->MerchLB->count() == 0; }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f->PageControl->currentWidget() == f->MarketPage; }, 3000));
        server.SetOpen(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->MerchLB->count() == 2; }, 3000));
        EXPECT_EQ(f->NetStateLabel->text(), QStringLiteral("● Tilkoblet"));
        EXPECT_EQ(told, QStringList{QStringLiteral("Bjørn vil ikke handle mer!")});
        EXPECT_NE(boxWith(QStringLiteral("Valdrask")), nullptr) << "the closing was told";
        f->accept();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(w) != nullptr) {
            w->close();
        }
    }
}

// A peer that claims 65,535 of every good and offers 60,000 weapons, then the most a game may
// claim, against a village (from a doctored save) of 30,000 of every good. The window answers
// throughout, lays out no more icons than its boxes show, and no goods are made or lost.
TEST_F(NetworkMarketWindow, HugeClaimsNeitherFreezeTheWindowNorMakeGoods) {
    auto goods = GoodsPictures();
    auto bubbles = BubblePictures();
    TTrade village = Ledger({30000, 30000, 30000, 30000, 30000, 30000},
                            {40000, 40000, 40000, 40000, 40000, 40000});
    TRawPeer hakeAtServer(server.Port());
    hakeAtServer.Send("LOGIN PORT 6000 IMAGE 4 NAME Hake ENDMESSAGE");
    ASSERT_TRUE(hakeAtServer.Hears(" ENDMESSAGE"));

    // The answers of a pupil: yes to the question, OK to every other box, from a timer.
    QStringList boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            boxes.append(box->text());
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                box->accept();
            }
        }
    });
    answerer.start(20);
    // The longest the event loop is kept from a due 0 ms timer.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worst = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        worst = std::max(worst, clock.elapsed() - last);
        last = clock.elapsed();
    });

    TMarketForm form(nullptr, bubbles.get(), goods.get());
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(0);
        d->OkBtn->click();
    });
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->MerchLB->count() == 2; }, 3000));
        TMerchant* hake = nullptr;
        for (const TClient::TRemote& remote : f->Client->Merchants) {
            hake = remote.Merchant.get();
        }
        ASSERT_NE(hake, nullptr);
        const QByteArray h = QByteArray::number(hake->ID);
        const QByteArray a = QByteArray::number(f->UserMerchant->ID);
        const auto port = static_cast<quint16>(f->Client->ListeningPort());
        const auto six = [](int n) {
            const QByteArray word = QByteArray::number(n) + ' ';
            return word + word + word + word + word + word;
        };
        clock.start();
        probe.start(0);

        // The lie: an invitation and an offer no village can make.
        TRawPeer liar(port);
        liar.Send("INVITE " + h + " " + a + " " + six(65535) + six(0) + "ENDMESSAGE");
        liar.Send("PROPOSE " + h + " " + a + " 0 0 0 0 0 -60000 ENDMESSAGE");
        EXPECT_TRUE(liar.Closed());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return boxes.contains("INVITE: Wrong parameters"); }, 3000));
        EXPECT_EQ(f->PageControl->currentWidget(), f->MarketPage);

        // The most a game may claim: 999 of everything, all offered for 999 of everything.
        TRawPeer peer(port);
        peer.Send("INVITE " + h + " " + a + " " + six(999) + six(999) + "ENDMESSAGE");
        ASSERT_TRUE(peer.Hears("ANSWERINV " + a + " " + h + " A "));
        ASSERT_EQ(f->PageControl->currentWidget(), f->TradePage);
        peer.Send("PROPOSE " + h + " " + a + " 999 999 999 999 999 -999 ENDMESSAGE");
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->AccBtn->isVisible(); }, 3000));
        // Every unit is on an icon, and the icons are few.
        TSix player{}, partner{}, table{};
        for (const auto& icon : f->Icons) {
            (icon->Owner == TMarketForm::kPlayerOwner ? player : partner)[icon->Kind] +=
                icon->Count;
            if (icon->Container == f->Table.get()) {
                table[icon->Kind] +=
                    icon->Owner == TMarketForm::kPlayerOwner ? -icon->Count : icon->Count;
            }
        }
        EXPECT_EQ(player, Amounts(village));
        EXPECT_EQ(partner, Amounts(*hake->Goods));
        EXPECT_EQ(table, (TSix{-999, -999, -999, -999, -999, 999}));
        EXPECT_LE(f->Icons.size(), 3u * 2u * 6u * 14u);
        // The whole table painted once, and kept for a person to look at.
        f->grab().save(QStringLiteral("huge-claims.png"));
        QTest::mouseClick(f->AccBtn, Qt::LeftButton);
        EXPECT_TRUE(f->Traded);
        EXPECT_TRUE(f->Table->Items.isEmpty());

        // Pressing a pile takes one unit off it to drag.
        TGoodsIcon* pile = nullptr;
        for (TGoodsIcon* icon : f->PlayerBox->Items) {
            if (icon->Kind == gkSilver && icon->Count > 1) {
                pile = icon;
            }
        }
        ASSERT_NE(pile, nullptr);
        const int piled = pile->Count;
        DragMouse(f->GoodsDivider, pile->BoundsRect.center(), QPoint(300, 380));
        ASSERT_EQ(f->Table->Items.size(), 1);
        EXPECT_EQ(f->Table->Items[0]->Count, 1);
        EXPECT_EQ(f->Table->Items[0]->Kind, gkSilver);
        EXPECT_EQ(pile->Count, piled - 1);

        // Another offer beyond any village ends the trade and changes nothing.
        const TTrade after = village;
        peer.Send("PROPOSE " + h + " " + a + " 0 0 0 0 0 60000 ENDMESSAGE");
        EXPECT_TRUE(peer.Closed());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f->PageControl->currentWidget() == f->MarketPage; }, 3000));
        EXPECT_EQ(village, after);
        probe.stop();
        f->accept();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    answerer.stop();

    // Nothing made or lost: 999 weapons came for 999 of each other good.
    EXPECT_EQ(Amounts(village), (TSix{29001, 29001, 29001, 29001, 29001, 30999}));
    // A 0 ms timer is never kept waiting for more than a few frames.
    EXPECT_LT(worst, 250) << "the event loop was blocked for " << worst << " ms";
    std::cout << "longest wait of a due 0 ms timer: " << worst << " ms\n";
    EXPECT_TRUE(boxes.contains("PROPOSE: Wrong parameters"));
}
