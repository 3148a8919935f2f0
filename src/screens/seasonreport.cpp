// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/seasonreport.h"

#include "village/seasonchangeinfo.h"

namespace {

const QString kSpace = QStringLiteral(" ");
const QString kAnd = QStringLiteral("og");

struct TPhrase {
    QString singular;
    QString plural;
};

const std::array<TPhrase, 4> kBornAnimals = {{
    {QStringLiteral("kalv"), QStringLiteral("kalver")},
    {QStringLiteral("grisunge"), QStringLiteral("grisunger")},
    {QStringLiteral("sau"), QStringLiteral("sauer")},
    {QStringLiteral("høne"), QStringLiteral("høns")},
}};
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
    int before = 0; // animals of the kinds already named
    for (std::size_t i = 0; i < 4; ++i) {
        if (k[i] > 0) {
            if (before > 0) {
                int after = 0;
                for (std::size_t j = i + 1; j < 4; ++j) {
                    after += k[j];
                }
                // The last kind is always joined by "og", whatever follows.
                text += (i < 3 && after > 0) ? QStringLiteral(",") : kSpace + kAnd;
            }
            text += kSpace + CountPhrase(k[i], phrases[i].singular, phrases[i].plural);
        }
        before += k[i];
    }
    if (before == 0) {
        text = none + season;
    }
    return text + QStringLiteral(".");
}

} // namespace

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

TSeasonReport MakeSeasonReport(const TSeasonChangeInfo& record) {
    const QString& season = SeasonNames.at(record.Season);
    std::array<int, 4> born{};
    std::array<int, 4> died{};
    for (int k = 0; k < 4; ++k) {
        born[static_cast<std::size_t>(k)] = record.AnimalsBorn(k);
        died[static_cast<std::size_t>(k)] = record.AnimalsDied(k);
    }
    TSeasonReport report;
    report.Caption = QStringLiteral("Dette skjedde i løpet av ") + season + QStringLiteral(".");
    report.Births = BirthSentence(record.Births(sxMale), record.Births(sxFemale), season);
    report.Deaths = DeathSentence(record.Deaths(acNewborn) + record.Deaths(acSmallChild) +
                                      record.Deaths(acChild),
                                  record.Deaths(acAdult), record.Deaths(acOld), season);
    report.AnimalBirths = AnimalBirthSentence(born, season);
    report.AnimalDeaths = AnimalDeathSentence(died, season);
    return report;
}
