// SPDX-License-Identifier: GPL-3.0-or-later
// The season report's sentences: who and what was born and died in the season just ended.
#pragma once

#include <QString>
#include <array>

class TSeasonChangeInfo;

// "1 gutt ", "3 jenter ": the count with the singular or the plural word; empty for N <= 0.
QString CountPhrase(int n, const QString& singular, const QString& plural);

// `season` is the season's definite name ("høsten", …).
QString BirthSentence(int boys, int girls, const QString& season);
QString DeathSentence(int children, int adults, int old, const QString& season);
// Counts per animal kind: cows, pigs, sheep, hens.
QString AnimalBirthSentence(const std::array<int, 4>& born, const QString& season);
QString AnimalDeathSentence(const std::array<int, 4>& died, const QString& season);

struct TSeasonReport {
    QString Caption;
    QString Births;
    QString Deaths;
    QString AnimalBirths;
    QString AnimalDeaths;
};
TSeasonReport MakeSeasonReport(const TSeasonChangeInfo& record);
