// SPDX-License-Identifier: GPL-3.0-or-later
// The status window's gauges, the popup slot and window, the season report window.
#include "platform/random.h"
#include "screens/gauge.h"
#include "screens/popupform.h"
#include "screens/popupslot.h"
#include "screens/seasoninfoform.h"
#include "screens/villagestatusform.h"
#include "settings/settings.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

// Each bar ends at 240, and its height is 50 plus the value times 112. For 0.5 that is 50 + 56 =
// 106, which puts the top at 240 − 106 = 134. For 0 the bar is 50 high with its top at 190.
TEST(Gauge, BarsEndAt240) {
    struct Case {
        long double value;
        int top;
        int height;
    };
    const Case cases[] = {{0.5L, 134, 106},
                          {0.0L, 190, 50},
                          {1.0L, 78, 162},
                          {1.5L, 22, 218},
                          // 0.25 × 112 = 28 exactly; 0.0625 × 112 = 7
                          {0.25L, 162, 78},
                          {0.0625L, 183, 57}};
    for (const Case& c : cases) {
        const TGaugeGeometry g = GaugeGeometry(c.value);
        EXPECT_EQ(g.Top, c.top) << static_cast<double>(c.value);
        EXPECT_EQ(g.Height, c.height) << static_cast<double>(c.value);
        EXPECT_EQ(g.Top + g.Height, 240);
    }
}

// The second argument is the top of the box. The top is clamped to it, and the height never goes
// below 0. At -0.25 the height is 50 − 28 = 22. At 170/112 it is exactly 220, which reaches box
// top 20. At 1.6 it would be 229.2, so the bar is cut at box top 30, leaving 210. At -1 it is 50 −
// 112, which is below zero, so the bar is empty at 240. NaN is drawn like 0.
TEST(Gauge, BarsStayInTheirBox) {
    struct Case {
        const char* what;
        long double value;
        int boxTop;
        int top;
        int height;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    const Case cases[] = {
        {"inside the box the rule holds", 1.5L, 20, 22, 218},
        {"a short negative bar", -0.25L, 20, 218, 22},
        {"just reaching the top", 170.0L / 112.0L, 20, 20, 220},
        {"a little past the top", 1.6L, 30, 30, 210},
        // 65535 units against a need of 1: satisfaction 32768, trade value 16384.
        {"a ledger's greatest trade value", 16384.0L, 20, 20, 220},
        {"a decision score of a million", (1'000'000 + 20) * 0.025L, 20, 20, 220},
        {"beyond any int once scaled", 1.0e300L, 20, 20, 220},
        {"infinite", inf, 20, 20, 220},
        {"below an empty bar", -1.0L, 20, 240, 0},
        {"a decision score of minus a million", (-1'000'000 + 20) * 0.025L, 20, 240, 0},
        {"minus infinite", -inf, 20, 240, 0},
        {"no number counts as 0", std::numeric_limits<long double>::quiet_NaN(), 20, 190, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TGaugeGeometry g = GaugeGeometry(c.value, c.boxTop);
        EXPECT_EQ(g.Top, c.top);
        EXPECT_EQ(g.Height, c.height);
        EXPECT_EQ(g.Top + g.Height, 240);
    }
}

// The status window with values no honest game gives: each bar is painted inside the
// "Status" box, under its title, and nowhere else.
TEST(VillageStatusForm, GaugesArePaintedInsideTheirBox) {
    TVillageStatusForm form;
    form.SetVillageValue(std::numeric_limits<long double>::quiet_NaN());
    form.SetChiefValue(-24.5L);   // a decision score of -1000 from a crafted save
    form.SetTradeValue(16384.0L); // 65535 units against a need of 1
    // The bar's parent is the box. contentsRect leaves out the frame and the title, so its top
    // marks where bars may begin.
    QWidget* box = form.TradeShape->parentWidget();
    const QImage picture = box->grab().toImage();
    const QRect inside = box->contentsRect();
    ASSERT_GT(inside.top(), 0); // the title is above it

    // The trade bar fills the box from its top to the common bottom.
    const QRect bar = form.TradeShape->geometry();
    EXPECT_EQ(bar.top(), inside.top());
    // QRect::bottom is top + height − 1, so 239 means the bar ends at 240.
    EXPECT_EQ(bar.bottom(), 239);
    for (const QFrame* shape : {form.VillageShape, form.ChiefShape, form.TradeShape}) {
        // A bar of height 0 sits at 240, outside the contents rectangle, so it is accepted
        // separately.
        EXPECT_TRUE(inside.contains(shape->geometry()) || shape->height() == 0)
            << shape->geometry().y() << " " << shape->geometry().height();
    }
    // -24.5 × 112 + 50 is far below zero, so the bar has no height.
    EXPECT_EQ(form.ChiefShape->height(), 0);
    // NaN is drawn as 0: top 190, height 50, width 18.
    EXPECT_EQ(form.VillageShape->geometry(), QRect(form.VillageShape->x(), 190, 18, 50));

    // Painted pixels of the trade bar's colour in its column: all of the bar but its black
    // border, and none above the box's contents (where the title is) or below the bottom.
    const QRgb colour = form.TradeShape->palette().color(QPalette::Window).rgb();
    int inBox = 0;
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            if (picture.pixel(x, y) == colour) {
                // Only the bar's own columns are scanned. Rows from the contents top down to 239
                // count as inside the box, and every other row counts as outside.
                ++(y >= inside.top() && y < 240 ? inBox : outside);
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // The bar's border is one pixel wide on each side and is painted black, so only the inner
    // (w−2)×(h−2) pixels have the bar's colour.
    EXPECT_EQ(inBox, (bar.width() - 2) * (bar.height() - 2));
}

TEST(VillageStatusForm, GaugeOfHalfIsDrawnFrom134To240AndCountsAreShown) {
    TVillageStatusForm form;
    form.SetChiefValue(0.5L);
    EXPECT_EQ(form.ChiefShape->y(), 134);
    EXPECT_EQ(form.ChiefShape->y() + form.ChiefShape->height(), 240);

    TVillage village;
    // The first and last of the four counts go to the cow and hen labels. The child label shows
    // both child counts added together.
    village.Animals = {3, 0, 12, 40};
    form.SetVillage(&village);
    form.Fill();
    EXPECT_EQ(form.MenLabel->text(), QStringLiteral("(%1)").arg(village.MenCount()));
    EXPECT_EQ(form.ChildLabel->text(),
              QStringLiteral("(%1)").arg(village.ChildCount() + village.SmallChildCount()));
    EXPECT_EQ(form.CowLabel->text(), "3");
    EXPECT_EQ(form.HenLabel->text(), "40");
}

// The caller keeps counter and index between calls. With period 3 a fact appears on every third
// change. With {2,0,2} facts 1 and 2 appear on changes 2 and 4, change 6 stays empty as the slot
// after the last fact, and then the facts start again from 1. A count of 0 never shows anything.
TEST(PopupSlot, FactsComeEveryPeriodAndOneSlotAfterTheLastIsEmpty) {
    struct Case {
        TPopupTiming timing;
        int changes;
        std::vector<int> shown; // fact number per change, 0 for none
    };
    const Case cases[] = {
        {{3, 0, 5}, 9, {0, 0, 1, 0, 0, 2, 0, 0, 3}},
        {{2, 0, 2}, 10, {0, 1, 0, 2, 0, 0, 0, 1, 0, 2}},
        {{1, 0, 0}, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        int counter = 0;
        int index = 0;
        std::vector<int> shown;
        for (int i = 0; i < c.changes; ++i) {
            shown.push_back(PopupSlot(counter, index, c.timing));
        }
        EXPECT_EQ(shown, c.shown) << c.timing.Period;
    }
}

TEST(PopupSlot, RandomDelayStaysWithinPeriodAndPeriodPlusRandomMinusOne) {
    // A fixed seed makes the random delays repeat from run to run.
    RandSeed(7);
    int counter = 0;
    int index = 0;
    int since = 0;
    for (int i = 0; i < 200; ++i) {
        ++since;
        // With a period of at least 2, 200 changes show at most 100 facts. That is well under a
        // count of 1000, so the empty slot after the last fact never comes up. The gap between
        // facts runs from the period (2) to the period plus the random part minus one (4).
        if (PopupSlot(counter, index, {2, 3, 1000}) != 0) {
            EXPECT_GE(since, 2);
            EXPECT_LE(since, 4);
            since = 0;
        }
    }
}

// Settings() is shared global state, so SetUp keeps a copy and TearDown puts it back.
class PopupFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings();
        Settings().PicsPath = dir_.path() + QStringLiteral("/");
        // Prepare's number is a position in this order: 1 opens POPUP2, 2 opens POPUP1 and 3 opens
        // POPUP3.
        Settings().PopupOrder = {"POPUP2", "POPUP1", "POPUP3"};
        file_ = dir_.path() + QStringLiteral("/popup.txt");
        QFile file(file_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // POPUP1's BITMAP names a picture that does not exist. POPUP3 has a URL but no TEXT.
        file.write("[INFO]\nPOPUP_COUNT=3\n[POPUP1]\nTEXT=Uten lenke.\nBITMAP= none.bmp \n"
                   "[POPUP2]\nTEXT=Med lenke.\nURL=runes.htm\n[POPUP3]\nURL=x.htm\n");
    }
    void TearDown() override { Settings() = saved_; }

    QTemporaryDir dir_;
    TSettings saved_;
    QString file_;
};

TEST_F(PopupFormTest, FactsAreTakenThroughThePopupOrder) {
    TPopupForm form;
    form.Prepare(1, file_);
    EXPECT_EQ(form.PopupLabel->text(), "Med lenke.");
    EXPECT_EQ(form.Url(), "runes.htm");
    EXPECT_FALSE(form.MoreBtn->isHidden());

    // Without URL only "Lukk"; a missing picture leaves the picture empty.
    form.Prepare(2, file_);
    EXPECT_EQ(form.PopupLabel->text(), "Uten lenke.");
    EXPECT_TRUE(form.MoreBtn->isHidden());

    form.Prepare(3, file_);
    // A section without TEXT shows this message, and no link is offered even though the section
    // has a URL.
    EXPECT_EQ(form.PopupLabel->text(), "Kan ikke finne node nummer 3");
    EXPECT_TRUE(form.Url().isEmpty());
    EXPECT_EQ(form.windowTitle(), "Morsomt å vite...");
}

TEST(SeasonInfoForm, FillSetsCaptionAndSentences) {
    TSeasonChangeInfo record;
    record.Season = ssWinter;
    record.AddDeath(acChild);
    record.AddDeath(acAdult);
    record.AddDeath(acAdult);
    record.AddDeath(acOld);
    TSeasonInfoForm form;
    form.Fill(record);
    EXPECT_EQ(form.windowTitle(), "Dette skjedde i løpet av vinteren.");
    // The adult count is 2, so the plural "voksne" is used.
    EXPECT_EQ(form.DeathLabel->text(), "I løpet av vinteren døde 1 barn, 2 voksne og 1 gammel.");
    EXPECT_EQ(form.BirthLabel->text(), "Det ble født ingen barn i løpet av vinteren.");
}
