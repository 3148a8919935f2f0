// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/seasonreport.h"

#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QString kSpace = QStringLiteral(" ");
const QString kAnd = QStringLiteral("og");

// The singular and plural form of one animal kind's word; CountPhrase picks between them by the
// count.
struct TPhrase {
    QString singular;
    QString plural;
};

// Indexed by animal kind in the order cow, pig, sheep, hen, matching the count arrays passed to
// AnimalSentence; born animals use the young animal's word.
const std::array<TPhrase, 4> kBornAnimals = {{
    {QStringLiteral("kalv"), QStringLiteral("kalver")},
    {QStringLiteral("grisunge"), QStringLiteral("grisunger")},
    {QStringLiteral("sau"), QStringLiteral("sauer")},
    {QStringLiteral("høne"), QStringLiteral("høns")},
}};
// The same four kinds in the same order, with the grown animal's word, because the death sentence
// counts the herd's losses.
const std::array<TPhrase, 4> kDeadAnimals = {{
    {QStringLiteral("ku"), QStringLiteral("kyr")},
    {QStringLiteral("gris"), QStringLiteral("griser")},
    {QStringLiteral("sau"), QStringLiteral("sauer")},
    {QStringLiteral("høne"), QStringLiteral("høns")},
}};

// Animals born or died: the kinds joined by commas, the last one by "og".
QString AnimalSentence(const std::array<int, 4>& k, const QString& season, const QString& verb,
                       const std::array<TPhrase, 4>& phrases, const QString& none) {
    QString text = QStringLiteral("I løpet av ") + season + kSpace + verb;
    // It also counts kinds whose count is zero, so it is above zero exactly when some earlier kind
    // was named, which decides whether a separator is needed.
    int before = 0; // animals of the kinds already named
    for (std::size_t i = 0; i < 4; ++i) {
        if (k[i] > 0) {
            if (before > 0) {
                // Animals of the kinds still to come. A comma is written only when a later kind
                // will be named after this one. Otherwise this is the last kind named and takes
                // "og". Example: counts {2,0,1,3} give "2 kalver, 1 sau og 3 høns".
                int after = 0;
                for (std::size_t j = i + 1; j < 4; ++j) {
                    after += k[j];
                }
                // The last kind is always joined by "og", whatever follows.
                text += (i < 3 && after > 0) ? QStringLiteral(",") : kSpace + kAnd;
            }
            // Only counts above zero get here, so CountPhrase never returns its empty result at
            // this point.
            text += kSpace + CountPhrase(k[i], phrases[i].singular, phrases[i].plural);
        }
        before += k[i];
    }
    // With no animals at all, the built text is thrown away and replaced by the "none" sentence,
    // which ends with the season's name.
    if (before == 0) {
        text = none + season;
    }
    return text + QStringLiteral(".");
}

} // namespace

// Exactly one takes the singular; any larger count takes the plural; zero and negative counts give
// an empty string, so callers test the count before adding separators.
QString CountPhrase(int n, const QString& singular, const QString& plural) {
    if (n == 1) {
        return QString::number(n) + kSpace + singular;
    }
    if (n > 1) {
        return QString::number(n) + kSpace + plural;
    }
    return QString();
}

QString BirthSentence(int boys, int girls, const QString& season) {
    QString text = QStringLiteral("Det ble født ");
    // "og" is inserted only when both boys and girls were born; either alone stands without a
    // joiner.
    if (boys > 0 || girls > 0) {
        if (boys > 0) {
            text += CountPhrase(boys, QStringLiteral("gutt "), QStringLiteral("gutter "));
            if (girls > 0) {
                text += kAnd + kSpace;
            }
        }
        if (girls > 0) {
            text += CountPhrase(girls, QStringLiteral("jente "), QStringLiteral("jenter "));
        }
    } else {
        text += QStringLiteral("ingen barn");
    }
    return text + kSpace + QStringLiteral("i løpet av") + kSpace + season + QStringLiteral(".");
}

// Children come first, then adults, then old people. Adults are followed by a comma when old
// people follow, otherwise by "og". Example: 2, 1, 3 give "døde 2 barn, 1 voksen og 3 gamle".
QString DeathSentence(int children, int adults, int old, const QString& season) {
    QString text = QStringLiteral("I løpet av ") + season + kSpace + QStringLiteral("døde");
    if (children > 0) {
        text += kSpace + CountPhrase(children, QStringLiteral("barn"), QStringLiteral("barn"));
    }
    if (adults > 0) {
        if (children > 0) {
            text += old > 0 ? QStringLiteral(",") : kSpace + kAnd;
        }
        text += kSpace + CountPhrase(adults, QStringLiteral("voksen"), QStringLiteral("voksne"));
    }
    if (old > 0) {
        if (children + adults > 0) {
            text += kSpace + kAnd;
        }
        text += kSpace + CountPhrase(old, QStringLiteral("gammel"), QStringLiteral("gamle"));
    }
    // When all three counts are zero, the partly built text is replaced by the "nobody died"
    // sentence.
    if (children + adults + old == 0) {
        text = QStringLiteral("Ingen mennesker døde i løpet av  ") + season;
    }
    return text + QStringLiteral(".");
}

QString AnimalBirthSentence(const std::array<int, 4>& born, const QString& season) {
    return AnimalSentence(born, season, QStringLiteral("ble født"), kBornAnimals,
                          QStringLiteral("Det ble ikke født noen dyr i løpet av "));
}

QString AnimalDeathSentence(const std::array<int, 4>& died, const QString& season) {
    return AnimalSentence(died, season, QStringLiteral("døde"), kDeadAnimals,
                          QStringLiteral("Ingen dyr døde i løpet av "));
}

// Zero, negative values and NaN all fail the test and print as "0".
QString FoodAmount(long double value) {
    if (!(value > 0.0L)) {
        return QStringLiteral("0");
    }
    // At 9.95 and above, one decimal would already read 10,0 or more, so the value is rounded to a
    // whole number: 9.95 gives "10", 23.4 gives "23".
    if (value >= 9.95L) {
        return QString::number(std::llround(value));
    }
    // Below 9.95 it prints one decimal and drops a trailing ",0", so 3.46 gives "3,5" and 2.04
    // gives "2".
    QString text = QString::number(static_cast<double>(value), 'f', 1);
    if (text.endsWith(QStringLiteral(".0"))) {
        text.chop(2);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString FoodSentence(const TSeasonFood& food, const QString& season) {
    struct TSource {
        long double amount;
        const char* from;
    };
    // The order of this table is the order in which the sources appear in the sentence.
    const TSource sources[] = {
        {food.Gathered, "fra jakt og fiske"}, {food.FromAnimals, "fra dyrene"},
        {food.Harvest, "fra innhøstingen"},   {food.FromPot, "fra slakt"},
        {food.FromReserve, "fra forrådet"},
    };
    QStringList parts;
    for (const TSource& s : sources) {
        // Sources below 0.05 are left out, since they would print as "0".
        if (s.amount >= 0.05L) {
            parts.append(FoodAmount(s.amount) + kSpace + QString::fromUtf8(s.from));
        }
    }
    QString text = QStringLiteral("Mat i løpet av ") + season + QStringLiteral(": ");
    if (parts.isEmpty()) {
        text += QStringLiteral("ingen");
    } else {
        // A single source stands alone. With more than one, the others are joined by commas and
        // the last is joined by "og", e.g. "4 fra dyrene, 2,5 fra innhøstingen og 1 fra forrådet".
        // No sources at all give "ingen".
        const QString last = parts.takeLast();
        text += parts.isEmpty() ? last
                                : parts.join(QStringLiteral(", ")) + kSpace + kAnd + kSpace + last;
    }
    text += QStringLiteral(". ");
    // A household factor below 1 means the housework cut the food, so the wording says only this
    // much was left to eat.
    if (food.HouseholdFactor < 1.0f) {
        text += QStringLiteral("Med for lite husarbeid ble det bare ") +
                FoodAmount(food.Available) + QStringLiteral(" å spise");
    } else {
        text += QStringLiteral("Husarbeidet gjorde det til ") + FoodAmount(food.Available) +
                QStringLiteral(" å spise");
    }
    text += QStringLiteral(", og bygda trengte ") + FoodAmount(food.Need) + QStringLiteral(". ");
    // A fire loss takes priority over the plain reserve report, and the amount left is the reserve
    // after the loss.
    if (food.FireLoss > 0.0L) {
        text += QStringLiteral("Brannen tok ") + FoodAmount(food.FireLoss) +
                QStringLiteral(" av forrådet, så det er ") +
                FoodAmount(food.ReserveLeft - food.FireLoss) + QStringLiteral(" igjen.");
    } else if (food.ReserveLeft > 0.0L) {
        text +=
            QStringLiteral("Forrådet har nå ") + FoodAmount(food.ReserveLeft) + QStringLiteral(".");
    } else {
        text += QStringLiteral("Forrådet er tomt.");
    }
    return text;
}

QString FodderSentence(const TSeasonFood& food, int animalsDied) {
    // No fodder need means there is nothing to report; the test also keeps the division below from
    // dividing by zero.
    if (!(food.FodderNeed > 0.0L)) {
        return QString();
    }
    QString text = QStringLiteral("Dyrene trengte ") + FoodAmount(food.FodderNeed) +
                   QStringLiteral(" i fôr, og dyrestellet skaffet ") +
                   FoodAmount(food.LivestockWork) + QStringLiteral(".");
    // The shortfall clause appears only when animals died, those deaths were drawn, fodder fell
    // short, and no epidemic was marked. An epidemic would otherwise be blamed on fodder.
    if (animalsDied > 0 && food.AnimalDeathsDrawn && food.FodderFactor < 1.0f &&
        !food.Marks[vmEpidemic]) {
        // Tenths of the need that the livestock work covered, rounded down and capped at 9.
        // Example: work 3 and need 4 give 7.5, which prints "7 av 10".
        text += QStringLiteral(" Fôret rakk til ") +
                QString::number(std::clamp<long long>(
                    std::llround(std::floor(food.LivestockWork / food.FodderNeed * 10.0L)), 0, 9)) +
                QStringLiteral(" av 10, og derfor døde dyr.");
    }
    return text;
}

// The reasons are tried in a fixed order: nobody died, then an epidemic, then a food shortfall,
// then the winter, then the general case.
QString DeathReason(const TSeasonFood& food, int personsDied, TSeason ending) {
    if (personsDied <= 0) {
        return QString();
    }
    if (food.Marks[vmEpidemic]) {
        return QStringLiteral("Det var sykdom i bygda, og den tok de svakeste.");
    }
    // The Need > 0 test keeps the division from dividing by zero. Example: 6 available against a
    // need of 8 gives 7 av 10.
    if (food.Available < food.Need && food.Need > 0.0L) {
        // Rounded down and at most 9: the food fell short, so it never says 10 of 10.
        const long long tenths = std::clamp<long long>(
            std::llround(std::floor(food.Available / food.Need * 10.0L)), 0, 9);
        return QStringLiteral("Det var for lite mat: maten rakk til ") + QString::number(tenths) +
               QStringLiteral(" av 10.");
    }
    // Food covered the need, yet people died; the winter gets its own explanation.
    if (ending == ssWinter) {
        return QStringLiteral("Maten rakk så vidt, men om vinteren trenger de svakeste mer enn "
                              "nok mat for å klare seg.");
    }
    return QStringLiteral("Maten rakk så vidt, men de svakeste trenger mer enn nok mat for å "
                          "klare seg.");
}

TSeasonReport MakeSeasonReport(const TSeasonChangeInfo& record) {
    // The definite season name is looked up once and used in every sentence of the report.
    const QString& season = SeasonNames.at(record.Season);
    std::array<int, 4> born{};
    std::array<int, 4> died{};
    // The record's per-kind animal counts are copied into arrays for the animal sentences, in the
    // same four-kind order.
    for (int k = 0; k < 4; ++k) {
        born[static_cast<std::size_t>(k)] = record.AnimalsBorn(k);
        died[static_cast<std::size_t>(k)] = record.AnimalsDied(k);
    }
    TSeasonReport report;
    report.Caption = QStringLiteral("Dette skjedde i løpet av ") + season + QStringLiteral(".");
    report.Births = BirthSentence(record.Births(sxMale), record.Births(sxFemale), season);
    // Newborns, small children and children are counted together as "barn" in the death sentence.
    report.Deaths = DeathSentence(record.Deaths(acNewborn) + record.Deaths(acSmallChild) +
                                      record.Deaths(acChild),
                                  record.Deaths(acAdult), record.Deaths(acOld), season);
    report.AnimalBirths = AnimalBirthSentence(born, season);
    report.AnimalDeaths = AnimalDeathSentence(died, season);
    // The total over all age classes decides whether a death reason is given at all.
    int personsDied = 0;
    for (int c = 0; c < kAgeClassCount; ++c) {
        personsDied += record.Deaths(c);
    }
    report.Food = FoodSentence(record.Food, season);
    // The fodder sentence receives the total animal deaths over the four kinds, which gates its
    // shortfall clause.
    report.Fodder = FodderSentence(record.Food, died[0] + died[1] + died[2] + died[3]);
    // The record's own season is passed as the ending season, so the winter wording applies when
    // it is winter.
    report.Reason = DeathReason(record.Food, personsDied, record.Season);
    return report;
}
