// SPDX-License-Identifier: GPL-3.0-or-later
// The season flow without any window: a reign played on the controller alone, with the null
// screens or a few scripted ones.
#include "game/chieftainrating.h"
#include "game/gamecontroller.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// The null screens, but the meetings they are asked to prepare are noted, a frost strikes
// when the first summer ends, and nobody is put to work in a new village.
struct TNotingScreens : TNullGameScreens {
    QList<int> Meetings;
    bool Idle = false;
    void NewVillage(TVillage& village) override {
        if (!Idle) {
            TNullGameScreens::NewVillage(village);
        }
    }
    void StartMeeting(int condition) override { Meetings.append(condition); }
    TEventOutcome ApplyEvent(TVillage& village, TSeason ending, std::int32_t& countdown) override {
        if (ending == ssSummer && village.Year == kFirstYear + 1) {
            village.SetMark(vmFrost);
            return {true, 1};
        }
        return TNullGameScreens::ApplyEvent(village, ending, countdown);
    }
};

class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings();
        Settings().CatastrophyPeriod = 3;
        Settings().CatastrophyRandom = 0;
        RandSeed(852);
        game_.SetScreens(&screens_);
    }
    void TearDown() override { Settings() = saved_; }

    // One season as the main window plays it: the change, the report read, the judgement.
    bool PlaySeason() {
        game_.Game().CouncilHeld = true;
        game_.Game().DecisionsTaken = true;
        game_.EndSeason();
        EXPECT_EQ(game_.SeasonRecord().Food, game_.Village()->LastStep);
        const bool deposed = game_.FinishSeason();
        if (!deposed) {
            game_.AddSeasonRating();
        }
        return deposed;
    }

    TSettings saved_;
    TNotingScreens screens_;
    TGameController game_;
};

} // namespace

TEST_F(Controller, AFedVillageRunsAYearWithItsHistoryAndMeetings) {
    game_.NewGame(0);
    EXPECT_EQ(game_.Game().EventCountdown, 3);
    EXPECT_TRUE(game_.History().empty());
    EXPECT_EQ(game_.BeginSeason(), 1); // the autumn meeting
    game_.Village()->Reserve = 1.0e3L; // a full store house keeps the chieftain
    for (int change = 0; change < 5; ++change) {
        ASSERT_FALSE(PlaySeason()) << change;
    }
    ASSERT_EQ(game_.History().size(), 5U);
    EXPECT_EQ(game_.History()[0].Season, ssAutumn);
    EXPECT_EQ(game_.History()[4].Season, ssAutumn);
    EXPECT_EQ(game_.History()[4].Year, kFirstYear + 1);
    EXPECT_TRUE(game_.History()[3].HasMark(vmFrost));
    // Autumn, then winter, spring, summer, the frost's meeting and winter.
    EXPECT_EQ(screens_.Meetings, (QList<int>{1, 2, 3, 0, 5, 2}));
    EXPECT_EQ(game_.Game().SpecialState, 0);
    EXPECT_GT(game_.Village()->RatingSum, 0.0f);
}

TEST_F(Controller, ANewGameForgetsTheReignBefore) {
    game_.NewGame(1);
    game_.BeginSeason();
    PlaySeason();
    ASSERT_EQ(game_.History().size(), 1U);
    game_.Game().DecisionScore = 7;
    game_.NewGame(2);
    EXPECT_TRUE(game_.History().empty());
    EXPECT_EQ(game_.Game().DecisionScore, 0);
    EXPECT_EQ(game_.Game().Country, 2);
    EXPECT_EQ(game_.Village()->Season, ssAutumn);
}

TEST_F(Controller, AnIdleVillageIsDeposedAndItsLastSeasonIsKept) {
    screens_.Idle = true;
    game_.NewGame(0);
    game_.BeginSeason();
    bool deposed = false;
    int changes = 0;
    while (!deposed && changes < 8) {
        deposed = PlaySeason();
        ++changes;
    }
    ASSERT_TRUE(deposed);
    EXPECT_EQ(game_.History().size(), static_cast<std::size_t>(changes));
    EXPECT_LT(game_.Rating(game_.Game().Traded), kDepositionRating);
    EXPECT_GT(game_.History().back().PersonsDied, 0);
}
