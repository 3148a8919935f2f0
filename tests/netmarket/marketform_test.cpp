// The market window in a network market: the chat shows, inviting a remote player shows the
// wait dialog until the answer comes, and leaving the market logs out.
#include "market/goodscontainer.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "marketserver.h"
#include "netgame.h"
#include "netmarket/inetmsgdlg.h"
#include "settings/settings.h"
#include "testpictures.h"
#include "whenmodal.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(NetworkMarketWindow, InvitingARemotePlayerWaitsInTheNetworkDialog) {
    TMarketServer server;
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    QTemporaryDir folder;
    const TSettings saved = Settings();
    Settings().ProgramFolder = folder.path() + QLatin1Char('/');
    Settings().PicsPath = folder.path() + QLatin1Char('/');
    Settings().SoundOff = true;
    {
        QFile ini(folder.filePath(QStringLiteral("skorva.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Market]\nMARKETS=1\nLISTENPORT=0\n[Market1]\nTYPE=NETWORK\nNAME=Klassen\n"
                  "IP=127.0.0.1\nPORT=" +
                  QByteArray::number(server.Port()) + "\n");
    }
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
    Settings() = saved;
}
