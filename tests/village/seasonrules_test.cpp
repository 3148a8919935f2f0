// SPDX-License-Identifier: GPL-3.0-or-later
// Each rule of the season step, pinned on a small village with the draws scripted: the
// expected values below are worked out by hand from the rule, so changing a rule (a band's
// edge, a factor, a mark, a draw) fails a case here.
#include "platform/random.h"
#include "village/village.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>

namespace {

struct TPersonSpec {
    std::uint8_t sex;
    std::uint8_t age;
    std::uint8_t work = wkNone;
    const char* name = "";
};

std::unique_ptr<TVillage> VillageOf(std::initializer_list<TPersonSpec> persons,
                                    TAnimalCounts animals = {}) {
    auto v = std::make_unique<TVillage>();
    v->ClearPersons();
    for (const TPersonSpec& p : persons) {
        v->AddPerson(std::make_unique<THumanInfo>(p.sex, p.age, p.work, QString::fromUtf8(p.name)));
    }
    v->Animals = animals;
    return v;
}

// Answers the draws in order from `values`, and every draw after them with 0.
std::function<int(int)> Answers(std::vector<int> values) {
    auto queue = std::make_shared<std::deque<int>>(values.begin(), values.end());
    return [queue](int) {
        if (queue->empty()) {
            return 0;
        }
        const int v = queue->front();
        queue->pop_front();
        return v;
    };
}

std::vector<int> Slice(const std::vector<int>& v, std::size_t from, std::size_t count) {
    if (from + count > v.size()) {
        return {};
    }
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

using TRow = std::vector<int>;
// Death limits in percent, old, men, women, children, small children, newborns.
const TRow kPersonRows[] = {
    {100, 100, 100, 100, 100, 100},
    {70, 20, 30, 40, 50, 70},
    {20, 5, 10, 10, 20, 30},
    {5, 0, 0, 5, 5, 10},
    {0, 0, 0, 0, 0, 0},
};
// Cows, pigs, sheep, hens.
const TRow kAnimalRows[] = {
    {100, 100, 100, 100},
    {50, 50, 50, 100},
    {5, 5, 5, 10},
};

// Nobody keeps house here, so the household factor is its floor of 0.5: a reserve of
// 2 × h × consumption (and nothing else to eat) gives a health of exactly h.
long double ReserveForHealth(const TVillage& v, long double health) {
    return 2.0L * health * v.TotalConsumption();
}

} // namespace

TEST(SeasonRules, PersonDeathLimitsFollowHealthAndTheSeasonsOffset) {
    const struct {
        TSeason ending;
        int healthPercent;
        int row;
    } cases[] = {
        {ssSpring, 20, 0},  {ssSpring, 21, 1}, {ssSpring, 50, 1},  {ssSpring, 51, 2},
        {ssSpring, 85, 2},  {ssSpring, 86, 3}, {ssSpring, 115, 3}, {ssSpring, 116, 4},
        {ssAutumn, 86, 3},  {ssWinter, 30, 0}, {ssWinter, 31, 1},  {ssWinter, 125, 3},
        {ssWinter, 126, 4}, {ssSummer, 10, 0}, {ssSummer, 11, 1},  {ssSummer, 105, 3},
        {ssSummer, 106, 4}, {ssSummer, 75, 2}, {ssSummer, 76, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "season " << int(c.ending) << ", health " << c.healthPercent << " %");
        auto v = VillageOf(
            {{sxMale, 50}, {sxMale, 20}, {sxFemale, 20}, {sxMale, 10}, {sxFemale, 3}, {sxMale, 0}});
        v->Season = c.ending;
        v->Reserve = ReserveForHealth(*v, c.healthPercent / 100.0L);
        TScriptedDraws draws([](int) { return 0; }); // nobody dies
        v->ChangeSeason();
        EXPECT_NEAR(v->Health, c.healthPercent / 100.0, 1e-6);
        // Four draws for the herds (none here) come first, then one per group in order.
        EXPECT_EQ(Slice(draws.Asked(), 4, 6), kPersonRows[c.row]);
        EXPECT_EQ(v->PersonCount(), 6);
    }
}

TEST(SeasonRules, AnimalDeathLimitsFollowTheFodderAndTheSeasonsOffset) {
    // One herdsman at a health above 1.16 does 1.1 of work; the herds' fodder need decides
    // the fodder factor: below 0.2 it is 0.2, up to 0.8 the ratio itself, then 1.0, and
    // from 1.2 on 1.1.
    const struct {
        TSeason ending;
        TAnimalCounts animals; // need: 1 a cow, 0.1 a pig, 0.01 a sheep, 0.2 a hen
        int row;
    } cases[] = {
        {ssSpring, {6, 0, 0, 0}, 0}, // 1.1 / 6: the floor 0.2, x = 20
        {ssSpring, {5, 2, 4, 0}, 1}, // 1.1 / 5.24 = 0.2099: x = 21
        {ssSpring, {2, 2, 0, 0}, 1}, // 1.1 / 2.2 = 0.5: x = 50
        {ssSpring, {2, 1, 5, 0}, 2}, // 1.1 / 2.15 = 0.5116: x = 51
        {ssWinter, {6, 0, 0, 0}, 0}, // x = 20 - 10
        {ssWinter, {2, 2, 0, 0}, 1}, // x = 50 - 10
        {ssSummer, {6, 0, 0, 0}, 1}, // x = 20 + 10
        {ssSummer, {1, 0, 0, 0}, 2}, // ratio 1.1 gives 1.0: x = 110
        {ssSummer, {0, 0, 0, 1}, 2}, // ratio 5.5 gives 1.1: x = 120, the most a herd gets
        {ssAutumn, {2, 1, 5, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "season " << int(c.ending) << ", animals " << c.animals[0] << " "
                     << c.animals[1] << " " << c.animals[2] << " " << c.animals[3]);
        auto v = VillageOf({{sxMale, 20, wkLivestock}}, c.animals);
        v->Season = c.ending;
        v->Reserve = 10.0L; // health 5 and more
        TScriptedDraws draws([](int) { return 0; });
        v->ChangeSeason();
        EXPECT_EQ(Slice(draws.Asked(), 0, 4), kAnimalRows[c.row]);
    }
}

TEST(SeasonRules, TheDrawnShareOfEachHerdDiesUnlessAnEpidemicOrGoodHunting) {
    const struct {
        TVillageMark mark; // vmMarkCount for none
        std::vector<int> draws;
        TAnimalCounts died;
        bool drawn; // whether the herds' draws were made at all
    } cases[] = {
        // 25 % of 10 is 2.5, to the even 2; 30 % of 5 is just below 1.5; 99 % of 3 is 2.97.
        {vmMarkCount, {25, 30, 50, 99}, {2, 1, 4, 3}, true},
        {vmMarkCount, {0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {vmEpidemic, {}, {5, 2, 4, 1}, false}, // half of each herd, rounded down
        {vmGoodHunting, {}, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << int(c.mark));
        auto v = VillageOf({}, {10, 5, 8, 3});
        v->Season = ssAutumn; // no people: the fodder factor's floor, x = 20, all limits 100
        if (c.mark != vmMarkCount) {
            v->SetMark(c.mark);
        }
        TAnimalCounts died{};
        bool reported = false;
        v->OnAnimalsDied = [&](const TAnimalCounts& counts) {
            died = counts;
            reported = true;
        };
        TScriptedDraws draws(Answers(c.draws));
        v->ChangeSeason();
        EXPECT_EQ(reported, c.mark != vmGoodHunting);
        EXPECT_EQ(died, c.died);
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            EXPECT_EQ(v->Animals[k], TAnimalCounts({10, 5, 8, 3})[k] - c.died[k]) << k;
        }
        // Six draws for the groups of people follow; the herds' four come first when made.
        EXPECT_EQ(draws.Asked().size(), c.drawn ? 10U : 6U);
        EXPECT_FALSE(v->Marks[vmEpidemic]);
        EXPECT_FALSE(v->Marks[vmGoodHunting]);
    }
}

TEST(SeasonRules, TheDrawnShareOfAGroupDiesChosenAmongAllButTheLast) {
    // Four women at a health of 0.1: every limit is 100. The victims are drawn with
    // Random(members - 1), so the last in list order is not chosen while others are left.
    const struct {
        std::vector<int> draws; // the women's percentage, then the victims
        std::vector<int> asked; // the victim draws' n
        QStringList dead;       // in the order they die
    } cases[] = {
        {{50, 2, 1}, {3, 2}, {"C", "B"}},
        {{62, 0, 0}, {3, 2}, {"A", "B"}},            // 2.48 women: two
        {{63, 2, 1, 0}, {3, 2, 1}, {"C", "B", "A"}}, // 2.52: three
        {{99, 0, 0}, {3, 2, 1, 0}, {"A", "B", "C", "D"}},
        {{25, 2}, {3}, {"C"}}, // the highest answer still spares D
        {{12}, {}, {}},        // 0.48: nobody
    };
    for (const auto& c : cases) {
        auto v = VillageOf({{sxFemale, 20, wkNone, "A"},
                            {sxFemale, 20, wkNone, "B"},
                            {sxFemale, 20, wkNone, "C"},
                            {sxFemale, 20, wkNone, "D"}});
        v->Season = ssSpring;
        v->Reserve = ReserveForHealth(*v, 0.1L);
        QStringList dead;
        v->OnPersonsDied = [&](const THumanList& list) {
            for (const THumanInfo* p : list) {
                dead.append(p->Name);
            }
        };
        std::vector<int> answers = {0, 0, 0, 0, 0, 0}; // herds, the old, the men
        answers.insert(answers.end(), c.draws.begin(), c.draws.end());
        TScriptedDraws draws(Answers(answers));
        v->ChangeSeason();
        EXPECT_EQ(dead, c.dead) << c.draws[0] << " %";
        EXPECT_EQ(v->PersonCount(), 4 - dead.size());
        EXPECT_EQ(Slice(draws.Asked(), 7, c.asked.size()), c.asked) << c.draws[0] << " %";
    }
}

// A big group: 600 women, 60 % of them drawn by scattered answers. Each victim is the one a
// list of the women still alive, with every victim erased from it, gives at the drawn index.
TEST(SeasonRules, ABigGroupLosesTheVictimsOfTheDrawnIndexesAmongTheLiving) {
    constexpr int kWomen = 600;
    auto v = VillageOf({});
    for (int i = 0; i < kWomen; ++i) {
        v->AddPerson(
            std::make_unique<THumanInfo>(sxFemale, 20, wkNone, QStringLiteral("W%1").arg(i)));
    }
    v->Season = ssSpring;
    v->Reserve = ReserveForHealth(*v, 0.1L);
    QStringList dead;
    v->OnPersonsDied = [&](const THumanList& list) {
        for (const THumanInfo* p : list) {
            dead.append(p->Name);
        }
    };
    std::vector<int> answers = {0, 0, 0, 0, 0, 0, 60}; // herds, the old, the men; the women
    for (int k = 0; k < kWomen * 6 / 10; ++k) {
        answers.push_back((k * 7919 + 13) % (kWomen - 1 - k)); // within Random(alive - 1)
    }
    TScriptedDraws draws(Answers(answers));
    v->ChangeSeason();

    QStringList alive;
    for (int i = 0; i < kWomen; ++i) {
        alive.append(QStringLiteral("W%1").arg(i));
    }
    QStringList expected;
    for (std::size_t k = 7; k < answers.size(); ++k) {
        expected.append(alive.takeAt(answers[k]));
    }
    EXPECT_EQ(dead, expected);
    EXPECT_EQ(v->PersonCount(), kWomen - expected.size());
}

TEST(SeasonRules, AnEpidemicTakesTwoWomenAndThreeChildrenWhereThereAreThatMany) {
    const struct {
        int women, children;
        int healthPercent;
        int deadWomen, deadChildren;
    } cases[] = {
        {1, 2, 200, 0, 0}, // too few: the drawn number, here none
        {2, 3, 200, 2, 3}, {5, 7, 200, 2, 3},
        {5, 7, 10, 2, 3}, // even where the draw would take all of them
        {1, 2, 10, 1, 2}, // too few: the draw takes all
    };
    for (const auto& c : cases) {
        auto v = VillageOf({});
        for (int i = 0; i < c.women; ++i) {
            v->AddPerson(std::make_unique<THumanInfo>(sxFemale, 20, wkNone, QString()));
        }
        for (int i = 0; i < c.children; ++i) {
            v->AddPerson(std::make_unique<THumanInfo>(sxMale, 10, wkNone, QString()));
        }
        v->Season = ssSpring;
        v->Reserve = ReserveForHealth(*v, c.healthPercent / 100.0L);
        v->SetMark(vmEpidemic);
        TScriptedDraws draws([](int n) { return n - 1; });
        v->ChangeSeason();
        EXPECT_EQ(v->DeadWomenCount(), c.deadWomen) << c.women << " women";
        EXPECT_EQ(c.children - v->ChildCount(), c.deadChildren) << c.children << " children";
        EXPECT_FALSE(v->Marks[vmEpidemic]);
    }
}

TEST(SeasonRules, TheSeasonsFoodGivesHealthAndWhatIsLeftGoesToTheReserve) {
    // Two men eat 2.0 a season. Food: 10 cows give 1.0 and 100 hens 0.1; a hunter gathers his
    // work × health factor × the season's factor (autumn 2, winter 1, spring and summer 1.5);
    // the harvest is the cube root of the field growth × consumption; the reserve is eaten
    // too; the whole is scaled by the household factor (0.5 with nobody at home, 1.4 at most).
    enum { kHunter, kHousekeeper, kFarmers };
    const struct {
        TSeason ending;
        int work;
        long double reserve;
        float health0;
        bool fire;
        float health;
        long double reserveAfter;
    } cases[] = {
        {ssSpring, kHunter, 1.0L, 1.0f, false, 0.9f, 0.0L},        // (1.1 + 1.5 + 1) × 0.5
        {ssWinter, kHunter, 1.0L, 1.0f, false, 0.775f, 0.0L},      // (1.1 + 1 + 1) × 0.5
        {ssAutumn, kHunter, 1.0L, 1.0f, false, 1.025f, 0.05L},     // (1.1 + 2 + 1) × 0.5
        {ssSpring, kHunter, 1.0L, 0.5f, false, 0.61875f, 0.0L},    // gathers 1 × 0.5 × 0.5 × 1.5
        {ssSpring, kHousekeeper, 1.0L, 1.0f, false, 1.47f, 0.94L}, // (1.1 + 1) × 1.4
        {ssSpring, kHousekeeper, 1.0L, 1.0f, true, 1.47f, 0.47L},  // fire halves the reserve
        {ssSpring, kHousekeeper, 5.0L, 1.0f, false, 4.27f, 4.0L},  // at most two seasons' food
        {ssAutumn, kFarmers, 1.0L, 1.0f, false, 0.775f, 0.0L},     // harvest ∛0.125 × 2 = 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "season " << int(c.ending) << ", work " << c.work
                                        << ", reserve " << double(c.reserve));
        const std::uint8_t first = c.work == kHunter        ? wkHuntingFishing
                                   : c.work == kHousekeeper ? wkHousehold
                                                            : wkFarming;
        auto v =
            VillageOf({{sxMale, 20, first}, {sxMale, 20, c.work == kFarmers ? wkFarming : wkNone}},
                      {10, 0, 0, 100});
        v->Season = c.ending;
        v->Reserve = c.reserve;
        v->Health = c.health0;
        v->FieldGrowth = 0.125f; // two farmers at health 1 keep it
        if (c.fire) {
            v->SetMark(vmFire);
        }
        TScriptedDraws draws([](int) { return 0; });
        v->ChangeSeason();
        EXPECT_NEAR(v->Health, c.health, 1e-6);
        EXPECT_NEAR(static_cast<double>(v->Reserve), static_cast<double>(c.reserveAfter), 1e-6);
        EXPECT_EQ(v->Food, 0.0L);
        EXPECT_FALSE(v->Marks[vmFire]);
    }
}

TEST(SeasonRules, FieldsGrowWithTheFarmersWorkAndTheMarksOfTheirSeason) {
    // Two men and two women could farm 3.4; one of each does, 1.7 × the health factor. The
    // growth is work × the old growth × the health factor again / 3.4, so 0.5 × g × f².
    const struct {
        TSeason ending;
        float growth0, health0;
        std::set<TVillageMark> marks, marksAfter;
        float growth;
    } cases[] = {
        {ssSpring, 1.0f, 1.0f, {}, {}, 0.5f},
        {ssSpring, 0.8f, 0.7f, {}, {}, 0.324f},  // 0.5 × 0.8 × 0.9²
        {ssSpring, 1.0f, 0.2f, {}, {}, 0.005f},  // 0.5 × 0.1²
        {ssSummer, 0.5f, 1.2f, {}, {}, 0.3025f}, // 0.5 × 0.5 × 1.1²
        {ssSpring, 1.0f, 1.0f, {vmGoodSummerHarvest}, {}, 0.6f},
        {ssSummer, 1.0f, 1.0f, {vmDrought}, {}, 0.25f},
        {ssSummer, 1.0f, 1.0f, {vmGoodSummerHarvest, vmDrought}, {}, 0.3f},
        {ssAutumn, 1.0f, 1.0f, {vmGoodAutumnHarvest}, {}, 0.6f},
        {ssAutumn, 1.0f, 1.0f, {vmVisit}, {vmVisit}, 0.6f}, // a visit's help lasts
        {ssAutumn, 1.0f, 1.0f, {vmFrost}, {}, 0.16665f},    // × 0.3333
        {ssAutumn, 1.0f, 1.0f, {vmGoodAutumnHarvest, vmVisit, vmFrost}, {vmVisit}, 0.239976f},
        // Marks wait for their own season.
        {ssSpring,
         1.0f,
         1.0f,
         {vmFrost, vmGoodAutumnHarvest, vmVisit},
         {vmFrost, vmGoodAutumnHarvest, vmVisit},
         0.5f},
        {ssAutumn,
         1.0f,
         1.0f,
         {vmDrought, vmGoodSummerHarvest},
         {vmDrought, vmGoodSummerHarvest},
         0.5f},
        // Winter sets the fields back to 1 whatever the marks.
        {ssWinter,
         0.3f,
         1.0f,
         {vmDrought, vmFrost, vmGoodSummerHarvest, vmGoodAutumnHarvest},
         {vmDrought, vmFrost, vmGoodSummerHarvest, vmGoodAutumnHarvest},
         1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "season " << int(c.ending) << ", growth " << c.growth0
                                        << ", health " << c.health0);
        auto v = VillageOf(
            {{sxMale, 20, wkFarming}, {sxMale, 20}, {sxFemale, 20, wkFarming}, {sxFemale, 20}});
        v->Season = c.ending;
        v->FieldGrowth = c.growth0;
        v->Health = c.health0;
        for (TVillageMark m : c.marks) {
            v->SetMark(m);
        }
        TScriptedDraws draws([](int) { return 0; });
        v->ChangeSeason();
        EXPECT_NEAR(v->FieldGrowth, c.growth, 1e-6);
        for (int m = 0; m < kMarkCount; ++m) {
            EXPECT_EQ(v->Marks[static_cast<std::size_t>(m)],
                      c.marksAfter.contains(static_cast<TVillageMark>(m)))
                << "mark " << m;
        }
    }
}

TEST(SeasonRules, AnimalsAreBornAtSpringByFodderRateAndADrawnVariation) {
    // Born: round(b + b × v) with b = fodder factor × birth rate × the herd (none from a
    // herd of one), v = (Random(20) - 10) / 100. Without herdsmen the fodder factor is 0.2.
    const struct {
        TAnimalCounts animals;
        bool herdsman, goodHunting;
        std::vector<int> variation;
        TAnimalCounts born;
    } cases[] = {
        // b = 10, 6, 7, 0 (birth rates 1, 2, 1, 2).
        {{50, 15, 35, 1}, false, false, {10, 10, 10, 10}, {10, 6, 7, 0}},
        {{50, 15, 35, 1}, false, false, {0, 0, 0, 0}, {9, 5, 6, 0}},      // v = -0.1
        {{50, 15, 35, 1}, false, false, {19, 19, 19, 19}, {11, 7, 8, 0}}, // v = +0.09
        // Good hunting brings five piglets besides.
        {{50, 1, 35, 1}, false, true, {10, 10, 10, 10}, {10, 5, 7, 0}},
        // The fodder factor is taken anew for each kind: the calf born first makes the pigs'
        // factor 1.1 / 4 instead of 1.1 / 3, so 5.5 piglets (to the even 6), not 7.33.
        {{2, 10, 0, 0}, true, false, {10, 10, 10, 10}, {1, 6, 0, 0}},
        // A herd of one has no young, however well fed (fodder factor 1.0 here).
        {{1, 1, 0, 1}, true, false, {19, 19, 19, 19}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto v = c.herdsman ? VillageOf({{sxMale, 20, wkLivestock}}, c.animals)
                            : VillageOf({}, c.animals);
        v->Season = ssWinter;
        v->Reserve = 10.0L; // the herdsman is well fed: health factor 1.1
        if (c.goodHunting) {
            v->SetMark(vmGoodHunting);
        }
        TAnimalCounts born{};
        v->OnAnimalsBorn = [&](const TAnimalCounts& counts) { born = counts; };
        // Nobody dies; the variations answer the four Random(20) draws, the only draws of 20
        // these villages make.
        auto variation = Answers(c.variation);
        TScriptedDraws draws([&variation](int n) { return n == 20 ? variation(n) : 0; });
        v->ChangeSeason();
        EXPECT_EQ(born, c.born) << "variation " << c.variation[0];
        EXPECT_EQ(Slice(draws.Asked(), draws.Asked().size() - 4, 4), TRow({20, 20, 20, 20}));
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            EXPECT_EQ(v->Animals[k], c.animals[k] + c.born[k]) << k;
        }
    }
}

TEST(SeasonRules, ChildrenAreBornAtAutumnThreeQuartersOfHalfTheWomenAndADraw) {
    // b = women / 2 + Random(2) - 1; born: 3b / 4, rounded toward zero; each newborn's sex
    // drawn, 0 a boy and 1 a girl.
    const struct {
        int women;
        int draw;
        int born;
    } cases[] = {
        {1, 0, 0}, {1, 1, 0},  {3, 1, 0},  {4, 0, 0},  {4, 1, 1},  {7, 0, 1},
        {7, 1, 2}, {10, 0, 3}, {10, 1, 3}, {12, 1, 4}, {13, 0, 3},
    };
    for (const auto& c : cases) {
        auto v = VillageOf({});
        for (int i = 0; i < c.women; ++i) {
            v->AddPerson(std::make_unique<THumanInfo>(sxFemale, 20, wkNone, QString()));
        }
        v->Season = ssSummer;
        v->Reserve = ReserveForHealth(*v, 2.0L); // nobody dies
        // The herds' four draws, the birth draw, then the sexes: girl, boy, girl, boy.
        TScriptedDraws draws(Answers({0, 0, 0, 0, c.draw, 1, 0, 1, 0}));
        v->ChangeSeason();
        ASSERT_EQ(v->PersonCount(), c.women + c.born) << c.women << " women, draw " << c.draw;
        for (int i = 0; i < c.born; ++i) {
            const THumanInfo* baby = v->Persons(c.women + i);
            EXPECT_EQ(baby->Age, 0);
            EXPECT_EQ(baby->Sex, i % 2 == 0 ? sxFemale : sxMale);
        }
        EXPECT_EQ(v->Season, ssAutumn);
    }
}

TEST(SeasonRules, EveryoneAgesAndTheYearTurnsWhenWinterEnds) {
    const struct {
        TSeason ending, next;
        int yearAfter;
        bool ages;
    } cases[] = {
        {ssAutumn, ssWinter, 852, false},
        {ssWinter, ssSpring, 853, true},
        {ssSpring, ssSummer, 852, false},
        {ssSummer, ssAutumn, 852, false},
    };
    for (const auto& c : cases) {
        // A newborn, the oldest small child, the oldest child and the oldest grown man.
        auto v = VillageOf({{sxMale, 0}, {sxMale, 5}, {sxMale, 15}, {sxMale, 40}});
        v->Season = c.ending;
        v->Year = 852;
        v->Reserve = ReserveForHealth(*v, 2.0L);
        TScriptedDraws draws([](int) { return 0; });
        v->ChangeSeason();
        EXPECT_EQ(v->Season, c.next);
        EXPECT_EQ(v->Year, c.yearAfter);
        const int grown = c.ages ? 1 : 0;
        EXPECT_EQ(v->Persons(0)->Age, 0 + grown);
        EXPECT_EQ(v->Persons(3)->Age, 40 + grown);
        // Each moves up a group on its birthday.
        EXPECT_EQ(v->NewbornCount(), 1 - grown);
        EXPECT_EQ(v->SmallChildCount(), 1);
        EXPECT_EQ(v->ChildCount(), 1);
        EXPECT_EQ(v->MenCount(), 1);
        EXPECT_EQ(v->OldCount(), grown);
    }
}
