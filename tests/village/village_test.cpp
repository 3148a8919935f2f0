// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"
#include "village/village.h"

#include <gtest/gtest.h>

// The default village has 37 persons in fixed groups. Each getter indexes within its own group and
// returns nullptr outside 0 to count − 1.
TEST(Village, TheStartVillageHasItsGroupsAndScoreFactor) {
    const TVillage v;
    EXPECT_EQ(v.PersonCount(), 37);
    EXPECT_EQ(v.OldCount(), 3);
    EXPECT_EQ(v.MenCount(), 8);
    EXPECT_EQ(v.WomenCount(), 9);
    EXPECT_EQ(v.ChildCount(), 8);
    EXPECT_EQ(v.SmallChildCount(), 6);
    EXPECT_EQ(v.NewbornCount(), 3);
    EXPECT_EQ(v.Newborn(0)->Sex, sxMale);
    EXPECT_EQ(v.Newborn(1)->Sex, sxMale);
    EXPECT_EQ(v.Newborn(2)->Sex, sxFemale);
    EXPECT_EQ(v.Old(0)->Name, QStringLiteral("Tor"));
    EXPECT_EQ(v.Old(1)->Name, QStringLiteral("Ulla"));
    EXPECT_EQ(v.Man(0)->Name, QStringLiteral("Thorbjørn"));
    // These ages mark the group edges: a 40-year-old is still a woman, and a 15-year-old is still
    // a child.
    EXPECT_EQ(v.Woman(0)->Age, 40); // still an adult
    EXPECT_EQ(v.Child(0)->Age, 15); // still a child
    EXPECT_EQ(v.Man(v.MenCount()), nullptr);
    EXPECT_EQ(v.Man(-1), nullptr);

    // With no season changes yet, the average rating is 0, and so the score is 0 whatever the
    // factor.
    EXPECT_EQ(v.ScoreFactor(), 1590);
    EXPECT_EQ(v.AverageRating(), 0.0f);
    EXPECT_EQ(v.Score(), 0);
    EXPECT_EQ((TAnimalCounts{8, 7, 9, 15}), v.Animals);
    EXPECT_EQ(v.Season, ssAutumn);
    EXPECT_EQ(v.Year, 852);
}

// The average divides RatingSum by the number of season changes since autumn 852. Winter 852 is
// the first change and autumn 853 the fourth.
TEST(Village, RatingAndScoreCountTheSeasonChangesSinceTheStart) {
    TVillage v;
    const struct {
        std::uint16_t year;
        TSeason season;
        int changes;
    } cases[] = {{852, ssWinter, 1}, {853, ssSpring, 2}, {853, ssSummer, 3}, {853, ssAutumn, 4}};
    for (const auto& c : cases) {
        v.Year = c.year;
        v.Season = c.season;
        v.RatingSum = 6.0f;
        EXPECT_FLOAT_EQ(v.AverageRating(), 6.0f / c.changes);
    }
    v.RatingSum = 2.0f; // autumn 853: average 0.5, factor 1590 + 20
    // 0.5 × 1610 = 805.
    EXPECT_EQ(v.Score(), 805);
}

// SetReserve clamps its argument into [0, 2 × TotalConsumption] and keeps values inside that range
// unchanged.
TEST(Village, ReserveStaysBetweenZeroAndTwiceTheConsumption) {
    TVillage v;
    const long double c = v.TotalConsumption();
    v.SetReserve(-3.0L);
    EXPECT_EQ(v.Reserve, 0.0L);
    v.SetReserve(3.0L * c);
    EXPECT_EQ(v.Reserve, 2.0L * c);
    v.SetReserve(c / 2);
    EXPECT_EQ(v.Reserve, c / 2);
}

// FodderFactor falls to 0.2 both with no herders and with no animals. HouseholdFactor is 0.5 by
// default, rises to 1.4 when everyone keeps house, and is 0 in an empty village.
TEST(Village, FactorsAtTheirLimits) {
    TVillage v;
    EXPECT_FLOAT_EQ(v.FodderFactor(), 0.2f); // animals but no herders
    v.Animals = {};
    EXPECT_FLOAT_EQ(v.FodderFactor(), 0.2f); // no animals at all
    EXPECT_FLOAT_EQ(v.HouseholdFactor(), 0.5f);
    for (int i = 0; i < v.PersonCount(); ++i) {
        v.Persons(i)->WorkKind = wkHousehold;
    }
    EXPECT_FLOAT_EQ(v.HouseholdFactor(), 1.4f);

    // The health bands are: up to 0.30 gives 0.1, 0.31 to 0.6 gives 0.5, 0.61 gives 0.9, 0.86 to
    // 1.16 gives 1.0, and 1.17 gives 1.1.
    const struct {
        float health, factor;
    } bands[] = {// single health against long double limits: 1.16f lies just below 1.16
                 {0.30f, 0.1f}, {0.31f, 0.5f}, {0.6f, 0.5f}, {0.61f, 0.9f},
                 {0.86f, 1.0f}, {1.16f, 1.0f}, {1.17f, 1.1f}};
    for (const auto& b : bands) {
        v.Health = b.health;
        EXPECT_FLOAT_EQ(v.HealthFactor(), b.factor) << b.health;
    }

    TVillage empty;
    empty.ClearPersons();
    EXPECT_EQ(empty.HouseholdFactor(), 0.0f);
}

// The arguments are cows, pigs, sheep and hens. Each cow adds 4 food, each pig and sheep 1, and
// each hen 0.2. The second call asks for 100 cows, but only 6 remain, so food grows by 24 to 34.
TEST(Village, SlaughterFillsTheFoodPotAndNeverTakesMoreThanThereIs) {
    TVillage v;
    v.Slaughter(2, 1, 0, 5);
    EXPECT_EQ((TAnimalCounts{6, 6, 9, 10}), v.Animals);
    EXPECT_EQ(v.Food, 0.0L + 2 * 4.0L + 1 * 1.0L + 0 * 1.0L + 5 * 0.2L);
    v.Slaughter(100, 0, 0, 0);
    EXPECT_EQ(v.Animals[akCow], 0);
    EXPECT_EQ(v.Food, 10.0L + 6 * 4.0L);
}

// Each country gets 3000 villages. Each start set is expected about 1000 times, within 150 either
// way.
TEST(Village, EachCountryStartSetComesAboutAThirdOfTheTime) {
    // The first goods value tells the sets of each country apart: (2,1,1), (1,2,1), (3,4,5).
    const std::array<std::array<std::uint16_t, 3>, kCountryCount> silverOf = {
        {{2, 1, 1}, {1, 2, 1}, {3, 4, 5}}};
    const std::array<std::array<std::uint16_t, 3>, kCountryCount> ironOf = {
        {{1, 1, 4}, {1, 1, 4}, {3, 3, 1}}};
    RandSeed(2026);
    for (int country = 0; country < kCountryCount; ++country) {
        std::array<int, 3> seen{};
        const int games = 3000;
        for (int i = 0; i < games; ++i) {
            const auto v = TVillage::CreateForCountry(country);
            // At creation, the silver stock equals the silver demand.
            EXPECT_EQ(v->Trade.Amount(gkSilver), v->Trade.Demand(gkSilver));
            for (std::size_t set = 0; set < 3; ++set) {
                if (v->Trade.Amount(gkSilver) == silverOf[static_cast<std::size_t>(country)][set] &&
                    v->Trade.Amount(gkIron) == ironOf[static_cast<std::size_t>(country)][set]) {
                    ++seen[set];
                }
            }
        }
        for (int n : seen) {
            EXPECT_NEAR(n, games / 3, games / 20) << "country " << country;
        }
    }
}
