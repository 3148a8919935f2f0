// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"
#include "village/village.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Builds a village holding only `women` women aged 20, all with one work kind, after the default
// persons are removed, so the test fixes exactly who can give birth or die.
std::unique_ptr<TVillage> VillageOf(int women, std::uint8_t workKind) {
    auto v = std::make_unique<TVillage>();
    v->ClearPersons();
    for (int i = 0; i < women; ++i) {
        v->AddPerson(std::make_unique<THumanInfo>(sxFemale, 20, workKind, QString()));
    }
    return v;
}

// Sets the work kind of every person in the list, the old included, because the loop runs over all
// PersonCount entries.
void AllWork(TVillage& v, std::uint8_t workKind) {
    for (int i = 0; i < v.PersonCount(); ++i) {
        v.Persons(i)->WorkKind = workKind;
    }
}

} // namespace

// The other rows pin the rounding. 50% of 1 (0.5) gives 0, 5% of 12 (0.6) gives 1, 5% of 9 (0.45)
// gives 0, and 0% of anything gives 0.
TEST(SeasonStep, PercentagesAreTakenInExtendedPrecision) {
    const struct {
        int percent;
        long double count;
        std::int64_t n;
    } cases[] = {
        {30, 5, 1}, // 1.4999… in long double (1.5 and so 2 in double)
        {50, 1, 0}, {51, 1, 1}, {99, 100, 99}, {5, 12, 1}, {5, 9, 0}, {0, 1000, 0},
    };
    for (const auto& c : cases) {
        // The count is turned into a double only for the failure message. The call itself gets the
        // long double.
        EXPECT_EQ(PercentOf(c.percent, c.count), c.n) << c.percent << "% of " << double(c.count);
    }
}

// Each row lists the birth counts seen across 40 seeds. With one or three women no child is born,
// four or five women give 0 or 1 births, and ten women gave 3 in every seeded run.
TEST(SeasonStep, BirthsNeedAtLeastFourWomen) {
    const struct {
        int women;
        std::set<int> born;
    } cases[] = {{1, {0}}, {3, {0}}, {4, {0, 1}}, {5, {0, 1}}, {10, {3}}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // A new seed for each village makes every run repeatable, so the set of seen counts is
            // the same each time the test runs.
            RandSeed(seed);
            auto v = VillageOf(c.women, wkHousehold);
            v->Season = ssSummer;
            // The village has no animals, so herd births and deaths play no part.
            v->Animals = {};
            v->Reserve = v->TotalConsumption(); // well fed: nobody dies
            int calls = 0;
            v->OnPersonsBorn = [&](const THumanList& born) {
                ++calls;
                seen.insert(static_cast<int>(born.size()));
            };
            v->ChangeSeason();
            // OnPersonsBorn fires once for the season change even when nobody is born, which is
            // why 0 can appear in the expected sets.
            ASSERT_EQ(calls, 1);
            // Newborns are not counted as women, and with a full reserve no woman dies, so the
            // count is unchanged.
            EXPECT_EQ(v->WomenCount(), c.women);
        }
        EXPECT_EQ(seen, c.born) << c.women << " women";
    }
}

// The start herds {8, 7, 9, 15} each lose half, rounded down. That means 4, 3, 4 and 7 die,
// leaving 4, 4, 5 and 8.
TEST(SeasonStep, AnEpidemicHalvesTheHerdsAndKillsTwoWomenAndThreeChildren) {
    RandSeed(7);
    TVillage v;
    v.Season = ssSummer;
    AllWork(v, wkHousehold);
    // The reserve is set directly, so no clamping applies here. Twice the consumption leaves
    // hunger no room to add deaths beyond the epidemic's.
    v.Reserve = 2 * v.TotalConsumption(); // so well fed that nobody else dies
    v.SetMark(vmEpidemic);
    TAnimalCounts died{};
    int deadWomen = 0, deadChildren = 0, deadOthers = 0;
    v.OnAnimalsDied = [&](const TAnimalCounts& counts) { died = counts; };
    v.OnPersonsDied = [&](const THumanList& dead) {
        for (const THumanInfo* p : dead) {
            (p->IsWoman() ? deadWomen : p->IsChild() ? deadChildren : deadOthers)++;
        }
    };
    v.ChangeSeason();
    EXPECT_EQ((TAnimalCounts{4, 3, 4, 7}), died);
    EXPECT_EQ((TAnimalCounts{4, 4, 5, 8}), v.Animals);
    EXPECT_EQ(deadWomen, 2);
    EXPECT_EQ(deadChildren, 3);
    EXPECT_EQ(deadOthers, 0);
    // DeadCount after the step matches the five persons the callback received.
    EXPECT_EQ(v.DeadCount(), 5);
    // The epidemic mark is used up by this one season change.
    EXPECT_FALSE(v.Marks[vmEpidemic]);
}

// Winter turns into spring, and the year moves from 852 to 853. With good hunting set, no animal
// dies, and the mark is cleared afterwards.
TEST(SeasonStep, GoodHuntingInWinterSparesTheHerdsAndBringsFivePiglets) {
    RandSeed(3);
    TVillage v;
    v.Season = ssWinter;
    // The five piglets give 1 + 5 = 6 pigs after the change.
    v.Animals = {8, 1, 9, 15}; // one pig: no births of its own
    v.SetMark(vmGoodHunting);
    bool animalsDied = false;
    TAnimalCounts born{};
    v.OnAnimalsDied = [&](const TAnimalCounts&) { animalsDied = true; };
    v.OnAnimalsBorn = [&](const TAnimalCounts& counts) { born = counts; };
    v.ChangeSeason();
    EXPECT_FALSE(animalsDied);
    EXPECT_EQ(born[akPig], 5);
    EXPECT_EQ(v.Animals[akPig], 6);
    EXPECT_FALSE(v.Marks[vmGoodHunting]);
    EXPECT_EQ(v.Season, ssSpring);
    EXPECT_EQ(v.Year, 853);
}

// Each row gives, per goods kind, the stock before, the need, the income and the stock after one
// change out of winter. In row three, index 0 holds 9 with nothing needed: it loses a third to 6,
// and income 1 makes 7. Index 2 holds 4 and needs 1, leaving 3; that loses 1 to 2, and income 1
// makes 3. In row two, three quarters of an income of 4 gives 3.
TEST(SeasonStep, TheGoodsYearUsesUpNeedsAndMakesNewGoods) {
    const struct {
        std::array<std::uint16_t, 6> amount, demand, income, after;
    } cases[] = {
        // Silver, amber and iron covered: jewellery and weapons are the whole income.
        {{5, 3, 2, 1, 1, 1}, {2, 3, 2, 1, 1, 1}, {0, 0, 5, 3, 2, 4}, {2, 0, 5, 3, 2, 4}},
        // Half the silver, no iron: three quarters of the jewellery income, no weapons.
        {{1, 2, 0, 0, 9, 9}, {2, 2, 1, 2, 1, 1}, {0, 0, 0, 0, 4, 4}, {0, 0, 0, 0, 3, 0}},
        // Nothing needed counts as covered, and leftovers lose a third.
        {{9, 0, 4, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {1, 1, 1, 1, 2, 2}, {7, 1, 3, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        TVillage v;
        v.Season = ssWinter;
        for (int k = 0; k < kGoodsKindCount; ++k) {
            v.Trade.SetAmount(static_cast<TGoodsKind>(k), c.amount[static_cast<std::size_t>(k)]);
            v.Trade.SetDemand(static_cast<TGoodsKind>(k), c.demand[static_cast<std::size_t>(k)]);
        }
        // GoodsIncome is the amount of each kind added when the goods year runs.
        v.GoodsIncome = c.income;
        // Starting from winter, this single change runs the goods year.
        v.ChangeSeason();
        for (int k = 0; k < kGoodsKindCount; ++k) {
            EXPECT_EQ(v.Trade.Amount(static_cast<TGoodsKind>(k)),
                      c.after[static_cast<std::size_t>(k)])
                << "kind " << k;
            // The demands stay as they were. Only the amounts change.
            EXPECT_EQ(v.Trade.Demand(static_cast<TGoodsKind>(k)),
                      c.demand[static_cast<std::size_t>(k)]);
        }
    }
}

// A growth of 0.125 still yields half a season's consumption, so the yield does not follow the
// growth linearly.
TEST(SeasonStep, AutumnHarvestFollowsTheFieldsAndTheMarks) {
    TVillage v;
    EXPECT_EQ(v.HarvestYield(), v.TotalConsumption()); // growth 1: a season's consumption
    v.FieldGrowth = 0.125f;
    EXPECT_NEAR(static_cast<double>(v.HarvestYield()),
                static_cast<double>(v.TotalConsumption() / 2), 1e-12);

    // Every person is set to farming, the old included.
    AllWork(v, wkFarming);
    v.FieldGrowth = 1.0f;
    v.SetMark(vmFrost);
    v.SetMark(vmVisit);
    // Leaving autumn applies both marks to FieldGrowth. The expected value repeats the same order,
    // visit first and then frost, rounding to float after each step, so exact equality can hold.
    v.ChangeSeason();
    // Everybody farmed at full health: growth 1, then a visit (× 1.2) and frost (× 0.3333).
    EXPECT_EQ(v.FieldGrowth, static_cast<float>(0.3333L * static_cast<float>(1.2L * 1.0f)));
    EXPECT_FALSE(v.Marks[vmFrost]);
    // The visit mark survives the season change, while frost is cleared.
    EXPECT_TRUE(v.Marks[vmVisit]);
}

// Starting in autumn 852, the year number rises on reaching spring, not on reaching winter.
TEST(SeasonStep, AYearRunsAutumnToSummerAndAgesAtSpring) {
    RandSeed(11);
    TVillage v;
    AllWork(v, wkHuntingFishing);
    int bornCalls = 0, animalBornCalls = 0, diedCalls = 0;
    v.OnPersonsBorn = [&](const THumanList&) { ++bornCalls; };
    v.OnAnimalsBorn = [&](const TAnimalCounts&) { ++animalBornCalls; };
    v.OnPersonsDied = [&](const THumanList&) { ++diedCalls; };
    // Tor is kept as a pointer and is checked only if still in the list, because he may die during
    // the year.
    const std::uint8_t torAge = v.Old(0)->Age;
    const THumanInfo* tor = v.Old(0);

    const TSeason expected[] = {ssWinter, ssSpring, ssSummer, ssAutumn};
    const std::uint16_t years[] = {852, 853, 853, 853};
    for (int i = 0; i < 4; ++i) {
        v.ChangeSeason();
        EXPECT_EQ(v.Season, expected[i]);
        EXPECT_EQ(v.Year, years[i]);
    }
    // Over one year, persons are born in only one of the steps and animals breed once. The death
    // callback fires on all four changes, even when nobody dies.
    EXPECT_EQ(bornCalls, 1);
    EXPECT_EQ(animalBornCalls, 1);
    EXPECT_EQ(diedCalls, 4);
    bool torAlive = false;
    for (int i = 0; i < v.PersonCount(); ++i) {
        torAlive = torAlive || v.Persons(i) == tor;
    }
    if (torAlive) {
        // Ageing happens once a year, so a surviving Tor is exactly one year older.
        EXPECT_EQ(tor->Age, torAge + 1);
    }
}

// Three edge villages are tested: nobody at all, a single 60-year-old man who cannot work, and one
// woman. Twelve changes, or three years, must keep health, growth, reserve and prosperity finite
// despite the zero counts.
TEST(SeasonStep, VillagesWithoutPeopleOrWorkersStayFinite) {
    for (int kind = 0; kind < 3; ++kind) {
        RandSeed(5);
        TVillage v;
        v.ClearPersons();
        if (kind == 1) { // only the old: nobody can work
            v.AddPerson(std::make_unique<THumanInfo>(sxMale, 60, wkFarming, QString()));
        } else if (kind == 2) { // no goods needed at all
            v.AddPerson(std::make_unique<THumanInfo>(sxFemale, 30, wkFarming, QString()));
        }
        // Every kind gets an income of 1. Jewellery and weapons end at 1 only if their zero needs
        // count as covered.
        v.GoodsIncome = {1, 1, 1, 1, 1, 1};
        for (int step = 0; step < 12; ++step) {
            v.ChangeSeason();
            EXPECT_TRUE(std::isfinite(v.Health));
            EXPECT_TRUE(std::isfinite(v.FieldGrowth));
            EXPECT_TRUE(std::isfinite(static_cast<double>(v.Reserve)));
            EXPECT_TRUE(std::isfinite(v.Prosperity()));
        }
        EXPECT_EQ(v.Trade.Amount(gkJewellery), 1); // zero demands count as covered
        EXPECT_EQ(v.Trade.Amount(gkWeapons), 1);
    }
}

// Starting from 65000 cows, the births would pass the 16-bit limit. The stock stops at 65535, and
// the callback reports only the 535 cows actually added.
TEST(SeasonStep, CountsAndAgesSaturateInsteadOfWrapping) {
    RandSeed(9);
    TVillage v;
    v.Season = ssWinter;
    v.Animals = {65000, 0, 0, 0};
    v.SetMark(vmGoodHunting);
    AllWork(v, wkNone);
    for (int i = 0; i < v.PersonCount(); ++i) {
        // Ages sit at the 8-bit limit, and the ageing on reaching spring must leave them at 255.
        v.Persons(i)->Age = 255;
    }
    TAnimalCounts born{};
    v.OnAnimalsBorn = [&](const TAnimalCounts& counts) { born = counts; };
    v.ChangeSeason();
    EXPECT_EQ(v.Animals[akCow], 65535);
    EXPECT_EQ(born[akCow], 535);
    for (int i = 0; i < v.PersonCount(); ++i) {
        EXPECT_EQ(v.Persons(i)->Age, 255);
    }
}

// For each country, over up to 120 seasons with random work and random marks, totals kept only
// from the four callbacks must match the village's own counts after every step.
TEST(SeasonStep, CallbacksReportEveryBirthAndDeathOverManyYears) {
    for (int country = 0; country < kCountryCount; ++country) {
        RandSeed(100 + static_cast<std::uint64_t>(country));
        auto v = TVillage::CreateForCountry(country);
        long long persons = v->PersonCount();
        std::array<long long, kAnimalKindCount> animals{};
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            animals[k] = v->Animals[k];
        }
        v->OnPersonsBorn = [&](const THumanList& born) {
            persons += static_cast<long long>(born.size());
        };
        v->OnPersonsDied = [&](const THumanList& dead) {
            persons -= static_cast<long long>(dead.size());
            // Inside the death callback, DeadCount already equals the number of dead being
            // reported.
            EXPECT_EQ(static_cast<int>(dead.size()), v->DeadCount());
        };
        v->OnAnimalsBorn = [&](const TAnimalCounts& c) {
            for (std::size_t k = 0; k < kAnimalKindCount; ++k)
                animals[k] += c[k];
        };
        v->OnAnimalsDied = [&](const TAnimalCounts& c) {
            for (std::size_t k = 0; k < kAnimalKindCount; ++k)
                animals[k] -= c[k];
        };
        // The loop stops early once everybody has died, as nothing is left to check.
        for (int season = 0; season < 120 && v->PersonCount() > 0; ++season) {
            for (int i = 0; i < v->PersonCount(); ++i) {
                v->Persons(i)->WorkKind = static_cast<std::uint8_t>(Random(kWorkKindCount));
            }
            // A random mark is set about one season in four.
            if (Random(4) == 0) {
                v->SetMark(static_cast<TVillageMark>(Random(kMarkCount)));
            }
            v->ChangeSeason();
            ASSERT_EQ(persons, v->PersonCount());
            for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
                ASSERT_EQ(animals[k], v->Animals[k]);
            }
            // The reserve must stay between 0 and twice the consumption after every step.
            ASSERT_GE(v->Reserve, 0.0L);
            ASSERT_LE(v->Reserve, 2.0L * v->TotalConsumption());
            ASSERT_TRUE(std::isfinite(v->Health));
        }
    }
}
