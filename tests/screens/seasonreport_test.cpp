// SPDX-License-Identifier: GPL-3.0-or-later
// The season report's sentences, word for word.
#include "screens/seasonreport.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <gtest/gtest.h>

// The expected texts are compared character for character, doubled spaces included. Counts of zero
// are left out. Two groups are joined with "og", and three get a comma before the "og". Words take
// the singular at 1 and the plural above it.
TEST(SeasonReport, PeopleSentences) {
    struct Case {
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {BirthSentence(1, 0, "høsten"), "Det ble født 1 gutt  i løpet av høsten."},
        {BirthSentence(2, 3, "våren"), "Det ble født 2 gutter og 3 jenter  i løpet av våren."},
        {BirthSentence(0, 1, "vinteren"), "Det ble født 1 jente  i løpet av vinteren."},
        {BirthSentence(0, 0, "sommeren"), "Det ble født ingen barn i løpet av sommeren."},
        {DeathSentence(1, 2, 1, "vinteren"),
         "I løpet av vinteren døde 1 barn, 2 voksne og 1 gammel."},
        {DeathSentence(0, 0, 0, "sommeren"), "Ingen mennesker døde i løpet av  sommeren."},
        {DeathSentence(3, 1, 0, "høsten"), "I løpet av høsten døde 3 barn og 1 voksen."},
        {DeathSentence(0, 0, 2, "våren"), "I løpet av våren døde 2 gamle."},
        {DeathSentence(2, 0, 1, "våren"), "I løpet av våren døde 2 barn og 1 gammel."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The four counts are, in order, calves, piglets, sheep and hens. Births use the words for young
// animals (kalv, grisunge), while deaths use the grown ones (ku, gris). A hen is "høne" in the
// singular and "høns" in the plural.
TEST(SeasonReport, AnimalSentences) {
    struct Case {
        QString actual;
        QString expected;
    };
    const Case cases[] = {
        {AnimalBirthSentence({2, 0, 0, 1}, "sommeren"),
         "I løpet av sommeren ble født 2 kalver og 1 høne."},
        {AnimalBirthSentence({1, 2, 3, 4}, "våren"),
         "I løpet av våren ble født 1 kalv, 2 grisunger, 3 sauer og 4 høns."},
        {AnimalBirthSentence({0, 1, 1, 0}, "våren"),
         "I løpet av våren ble født 1 grisunge og 1 sau."},
        {AnimalBirthSentence({0, 0, 0, 0}, "vinteren"),
         "Det ble ikke født noen dyr i løpet av vinteren."},
        {AnimalDeathSentence({3, 1, 0, 0}, "vinteren"),
         "I løpet av vinteren døde 3 kyr og 1 gris."},
        {AnimalDeathSentence({1, 0, 2, 5}, "høsten"),
         "I løpet av høsten døde 1 ku, 2 sauer og 5 høns."},
        {AnimalDeathSentence({0, 0, 0, 0}, "høsten"), "Ingen dyr døde i løpet av høsten."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(SeasonReport, FromTheSeasonRecord) {
    TSeasonChangeInfo record;
    record.Season = ssSpring;
    record.AddBirth(sxMale);
    record.AddBirth(sxMale);
    record.AddBirth(sxFemale);
    record.AddDeath(acNewborn);
    record.AddDeath(acChild); // both count as children
    record.AddDeath(acOld);
    // Nothing adds animal births here, so that sentence takes its wording for none.
    record.AddAnimalsDied(akHen, 3);
    const TSeasonReport report = MakeSeasonReport(record);
    EXPECT_EQ(report.Caption, "Dette skjedde i løpet av våren.");
    EXPECT_EQ(report.Births, "Det ble født 2 gutter og 1 jente  i løpet av våren.");
    EXPECT_EQ(report.Deaths, "I løpet av våren døde 2 barn og 1 gammel.");
    EXPECT_EQ(report.AnimalBirths, "Det ble ikke født noen dyr i løpet av våren.");
    EXPECT_EQ(report.AnimalDeaths, "I løpet av våren døde 3 høns.");
}

// The reason depends on the food figures, the number who died and the season that ends. 13.9 of a
// need of 23.2 is 5.99 tenths, shown as 5, so the tenths are rounded down. With no deaths there is
// no reason at all. An epidemic mark wins over hunger. Enough food with deaths in winter gets its
// own sentence.
TEST(SeasonReportFood, TheReasonForDeathsFollowsTheStepsFigures) {
    TSeasonFood starved;
    starved.Available = 13.9L;
    starved.Need = 23.2L;
    TSeasonFood ill = starved;
    ill.Marks[vmEpidemic] = true;
    TSeasonFood justEnough;
    justEnough.Available = 24.0L;
    justEnough.Need = 23.2L;
    TSeasonFood almostAll = starved;
    almostAll.Available = 23.1L; // 9.96 tenths: short, so never "10 av 10"
    const struct {
        const char* name;
        TSeasonFood food;
        int died;
        TSeason ending;
        QString reason;
    } cases[] = {
        {"nobody died", starved, 0, ssSpring, QString()},
        {"hunger", starved, 3, ssSpring,
         QStringLiteral("Det var for lite mat: maten rakk til 5 av 10.")},
        {"hunger by a hair", almostAll, 1, ssAutumn,
         QStringLiteral("Det var for lite mat: maten rakk til 9 av 10.")},
        {"illness before hunger", ill, 2, ssSpring,
         QStringLiteral("Det var sykdom i bygda, og den tok de svakeste.")},
        {"enough, in winter", justEnough, 1, ssWinter,
         QStringLiteral("Maten rakk så vidt, men om vinteren trenger de svakeste mer enn nok mat "
                        "for å klare seg.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeathReason(c.food, c.died, c.ending), c.reason);
    }
}

TEST(SeasonReportFood, AmountsReadAsAPupilWritesThem) {
    // Amounts below 1 keep one decimal, written with a decimal comma (0.84 becomes "0,8"). Larger
    // ones are rounded to a whole number: 9.96 becomes "10" and 23.5 becomes "24".
    EXPECT_EQ(FoodAmount(0.0L), "0");
    EXPECT_EQ(FoodAmount(0.84L), "0,8");
    EXPECT_EQ(FoodAmount(3.0L), "3");
    EXPECT_EQ(FoodAmount(9.96L), "10");
    EXPECT_EQ(FoodAmount(23.5L), "24");

    TSeasonFood fire;
    fire.Gathered = 12.0L;
    fire.FromPot = 24.0L;
    fire.HouseholdFactor = 1.2f;
    fire.Available = 43.2L;
    fire.Need = 23.3L;
    fire.ReserveLeft = 19.9L;
    fire.FireLoss = 9.95L;
    // Available 43.2 reads as 43, Need 23.3 as 23 and FireLoss 9.95 as 10.
    EXPECT_EQ(FoodSentence(fire, QStringLiteral("vinteren")),
              "Mat i løpet av vinteren: 12 fra jakt og fiske og 24 fra slakt. Husarbeidet gjorde "
              "det til 43 å spise, og bygda trengte 23. Brannen tok 10 av forrådet, så det er "
              "10 igjen.");
}
