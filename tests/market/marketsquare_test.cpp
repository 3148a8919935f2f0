// SPDX-License-Identifier: GPL-3.0-or-later
// The market window with the game folder's own settings, pictures and merchants: the hint
// on the market square, and a counter-proposal of a merchant from the real pool.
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

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

// The relative luminance of a colour and the contrast ratio of two, as the accessibility
// guidelines for text define them: 1 for equal colours, 21 for white on black.
double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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

// The hint stands on the panel's black: its letters must stand out from what is painted
// behind them. The window is grabbed with and without the hint; where the two differ are
// the letters, and the colours there are compared with the background at the same place.
TEST_F(RealMarket, TheHintOnTheMarketSquareCanBeRead) {
    TTrade village = Ledger({2, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(0);
        d->OkBtn->click();
    });
    bool looked = false;
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        looked = true;
        ASSERT_EQ(f->PageControl->currentWidget(), f->MarketPage);
        ASSERT_TRUE(f->InfoLabel->isVisible());
        EXPECT_EQ(
            f->InfoLabel->text(),
            QStringLiteral("Klikk på navnet til den personen du er intressert i å handle med."));
        const QRect area(f->InfoLabel->mapTo(f, QPoint(0, 0)), f->InfoLabel->size());
        const QImage shown = f->grab(area).toImage();
        f->InfoLabel->hide();
        const QImage behind = f->grab(area).toImage();
        f->InfoLabel->show();
        ASSERT_EQ(shown.size(), behind.size());

        int letters = 0;
        double best = 1.0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb text = shown.pixel(x, y);
                const QRgb background = behind.pixel(x, y);
                if (text != background) {
                    ++letters;
                    best = std::max(best, Contrast(text, background));
                }
            }
        }
        EXPECT_GT(letters, 500) << "the hint's letters are not to be seen";
        // The cores of the letters: at least the 7:1 asked of small text.
        EXPECT_GE(best, 7.0);
        // And in the colour of the square's other texts on the dark.
        EXPECT_EQ(f->InfoLabel->palette().color(f->InfoLabel->foregroundRole()),
                  f->Label1->palette().color(f->Label1->foregroundRole()));
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    EXPECT_TRUE(looked);
}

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
