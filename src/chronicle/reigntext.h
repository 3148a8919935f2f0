// SPDX-License-Identifier: GPL-3.0-or-later
// The reign told in words: the saga (one paragraph per year), the turns that mattered most
// for the debrief, and the names the chronicle's tables and graphs use. Built from the
// village's history only, so the chronicle says nothing the game did not do.
#pragma once

#include "village/history.h"

#include <QString>
#include <QStringList>
#include <vector>

// "Høsten år 852": the season that ended and its year, as the status button names them.
QString SeasonTitle(const TSeasonHistory& entry);

// One paragraph per year of the reign, in the style of a saga.
QStringList SagaParagraphs(const TReignHistory& history, const QString& chieftain);

// A turn of the reign worth discussing: the season it happened in, what happened and what
// could have been done, and how much it cost (deaths of people and animals weighed).
enum class TTurnKind { NoAutumnSlaughter, Hunger, NoReserve, Fire, Illness };

struct TTurn {
    TTurnKind Kind = TTurnKind::Hunger;
    std::size_t Index = 0; // into the history
    QString Text;
    int Weight = 0;
    bool operator==(const TTurn&) const = default;
};

// The two or three turns that mattered most, in the order they happened: the weightiest of
// each rule, so that every turn teaches something else. Each rule looks at one or two
// seasons:
// - an autumn without slaughter followed by a winter whose fodder did not cover the animals;
// - a season where the food did not reach everyone and people died, with the biggest lever:
//   too few gathering, too few in the household, or no reserve;
// - an autumn that left no reserve for the winter;
// - a fire that took half the reserve;
// - an illness that killed people.
std::vector<TTurn> TurningPoints(const TReignHistory& history);

// The seasons as CSV for a spreadsheet: one header line and one line per season, separated
// by semicolons, numbers with a decimal comma.
QString HistoryCsv(const TReignHistory& history);

// A printable HTML page: title, the graphs as the given PNG (embedded; none if empty), the
// saga, the turns and the table of the seasons.
QString ChronicleHtml(const TReignHistory& history, const QString& chieftain,
                      const QByteArray& chartsPng);
