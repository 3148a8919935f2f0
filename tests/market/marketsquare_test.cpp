// The market window with the game folder's own settings, pictures and merchants: a
// counter-proposal of a merchant from the real pool.
#include "controls/imagelist.h"
#include "controls/picturebutton.h"
#include "ledgers.h"
#include "market/cpumerchant.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/marketconfig.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "market/marketspeech.h"
#include "market/separatedgoodscontainer.h"
#include "market/usermerchant.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "testpictures.h"
#include "whenmodal.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

class RealMarket : public testing::Test {
  protected:
    void SetUp() override {
        saved = Settings();
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = true;
        QStringList names;
        for (const char* name : kGoodsPictures) {
            names.append(QString::fromLatin1(name));
        }
        // The main window's image lists, from the game's pictures.
        goods = LoadImageList(kMagenta, names);
        bubbles = LoadImageList(kMagenta, {"bubbla1", "bubbla2", "bubbla3"});
    }
    void TearDown() override { Settings() = saved; }

    TSettings saved;
    std::unique_ptr<TImageList> goods;
    std::unique_ptr<TImageList> bubbles;
};

QPoint Centre(const TGoodsIcon* icon) {
    return icon->BoundsRect.center();
}

} // namespace

// Øyvind fra Dyflin holds 1 weapon and needs 2. The player asks for that weapon and offers
// 3 iron, holding 1 fur and no weapons himself. Denied (Gain 3 - 8 = -5), Øyvind counters:
// of his short kinds (amber, furs, jewellery, weapons, each short by 1) he may ask only for
// what the player holds: amber 0, furs 1, jewellery 0, weapons 0. One fur (Gain -5 + 6 = 1)
// is asked for and paid with one unit of his surplus silver. Counting the weapon the player
// asked for as the player's own, he used to "ask" for a weapon the player does not have.
TEST_F(RealMarket, ACounterProposalAsksOnlyForWhatThePlayerHolds) {
    TTrade village = Ledger({0, 0, 1, 3, 0, 0}, {1, 0, 0, 0, 0, 1});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    const auto oyvind =
        std::find_if(form.CPUMerchants.begin(), form.CPUMerchants.end(), [](const auto& m) {
            return m.Merchant->Name == QStringLiteral("Øyvind fra Dyflin");
        });
    ASSERT_NE(oyvind, form.CPUMerchants.end());
    TTrade& his = *oyvind->Goods;
    ASSERT_EQ(Amounts(his), (TSix{4, 0, 0, 0, 0, 1}));
    // A draw of Hedeby's six merchants that brings him.
    const int pool = static_cast<int>(form.CPUMerchants.size());
    const int index = static_cast<int>(oyvind - form.CPUMerchants.begin());
    std::uint64_t seed = 1;
    for (;; ++seed) {
        RandSeed(seed);
        const std::vector<int> drawn = DrawMerchants(pool, 6);
        if (std::find(drawn.begin(), drawn.end(), index) != drawn.end()) {
            break;
        }
    }
    RandSeed(seed);

    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        ASSERT_EQ(d->MarketLB->item(1)->text(), QStringLiteral("Hedeby"));
        d->MarketLB->setCurrentRow(1);
        d->OkBtn->click();
    });
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        const auto row =
            f->MerchLB->findItems(QStringLiteral("Øyvind fra Dyflin"), Qt::MatchExactly);
        ASSERT_EQ(row.size(), 1);
        f->MerchLB->setCurrentItem(row[0]);
        f->InviteBtn->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));

        // His weapon and the player's three iron onto the table.
        QList<TGoodsIcon*> moved;
        for (TGoodsIcon* icon : f->PartnerBox->Items) {
            if (icon->Kind == gkWeapons) {
                moved.append(icon);
            }
        }
        for (TGoodsIcon* icon : f->PlayerBox->Items) {
            if (icon->Kind == gkIron) {
                moved.append(icon);
            }
        }
        ASSERT_EQ(moved.size(), 4);
        for (TGoodsIcon* icon : moved) {
            DragMouse(f->GoodsDivider, Centre(icon), QPoint(300, 290));
            ASSERT_EQ(icon->Container, f->Table.get());
        }
        QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
        EXPECT_EQ(f->ProposalOffer, Offer({0, 0, 0, -3, 0, 1}));

        ASSERT_TRUE(QTest::qWaitFor([&] { return f->AccBtn->isVisible(); }, 4000));
        // From the player's side: 1 silver and the weapon for the fur and the 3 iron.
        EXPECT_EQ(f->UserMerchant->Offer, Offer({1, 0, -1, -3, 0, 1}));
        EXPECT_EQ(f->Table->Items.size(), 6);
        QTest::mouseClick(f->AccBtn, Qt::LeftButton);
        EXPECT_TRUE(f->Traded);
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);

    EXPECT_EQ(Amounts(village), (TSix{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Amounts(his), (TSix{3, 0, 1, 3, 0, 0}));
}
