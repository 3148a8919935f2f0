// SPDX-License-Identifier: GPL-3.0-or-later
// The season report's sentences: who and what was born and died in the season just ended.
#pragma once

#include "village/season.h"

#include <QString>
#include <array>

class TSeasonChangeInfo;
struct TSeasonFood;

// "1 gutt ", "3 jenter ": the count with the singular or the plural word; empty for N <= 0.
QString CountPhrase(int n, const QString& singular, const QString& plural);

// `season` is the season's definite name ("høsten", …).
QString BirthSentence(int boys, int girls, const QString& season);
QString DeathSentence(int children, int adults, int old, const QString& season);
// Counts per animal kind: cows, pigs, sheep, hens.
QString AnimalBirthSentence(const std::array<int, 4>& born, const QString& season);
QString AnimalDeathSentence(const std::array<int, 4>& died, const QString& season);

// An amount of food or fodder as a pupil reads it: whole units, one decimal below 10
// ("3,5"), with a decimal comma.
QString FoodAmount(long double value);
// Where the season's food came from, how far it went and what is left as reserve.
QString FoodSentence(const TSeasonFood& food, const QString& season);
// The animals' fodder need and what the herders covered; empty when there were no animals.
QString FodderSentence(const TSeasonFood& food, int animalsDied);
// The main reason why people died, from the step's own figures; empty when nobody died.
QString DeathReason(const TSeasonFood& food, int personsDied, TSeason ending);

struct TSeasonReport {
    QString Caption;
    QString Births;
    QString Deaths;
    QString AnimalBirths;
    QString AnimalDeaths;
    QString Food;
    QString Fodder;
    QString Reason;
};
TSeasonReport MakeSeasonReport(const TSeasonChangeInfo& record);
