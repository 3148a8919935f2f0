// SPDX-License-Identifier: GPL-3.0-or-later
// The village's history: the key figures of every season of a reign, kept with the game and
// saved after the village in a block of its own that older readers never reach.
#pragma once

#include "village/season.h"
#include "village/village.h"

#include <array>
#include <cstdint>
#include <vector>

class TSeasonChangeInfo;
class TVillageStream;

// One season change: the season that ended and the village as the change left it.
struct TSeasonHistory {
    TSeason Season = ssAutumn;                              // the season that ended
    std::uint16_t Year = kFirstYear;                        // the year of the season that ended
    std::array<std::uint16_t, kPersonGroupCount> Persons{}; // by TPersonGroup, after the change
    TAnimalCounts Animals{};                                // after the change
    std::uint16_t PersonsBorn = 0;
    std::uint16_t PersonsDied = 0;
    TAnimalCounts AnimalsBorn{};
    TAnimalCounts AnimalsDied{};
    TAnimalCounts Slaughtered{};
    // The season's food, as the step computed it.
    float Gathered = 0.0f;
    float FromAnimals = 0.0f;
    float Harvest = 0.0f;
    float FromPot = 0.0f;
    float FromReserve = 0.0f;
    float Available = 0.0f;
    float Need = 0.0f;
    float Reserve = 0.0f; // what was left as reserve, after a fire
    float FireLoss = 0.0f;
    float FodderNeed = 0.0f;
    float LivestockWork = 0.0f;
    float Health = 0.0f;
    std::array<std::uint16_t, kGoodsKindCount> Goods{};
    float Rating = 0.0f;            // the chieftain's rating after the change
    std::uint8_t Marks = 0;         // the events in force: bit n is TVillageMark n
    std::int32_t DecisionScore = 0; // the running score of the decisions
    bool Traded = false;            // a trade was made since the last spring began

    bool HasMark(TVillageMark mark) const { return (Marks >> mark & 1U) != 0; }
    int PersonCount() const;
    int AnimalCount() const;
    bool operator==(const TSeasonHistory&) const = default;
};

using TReignHistory = std::vector<TSeasonHistory>;

// The entry of one season change, from the season record and the village after the step.
TSeasonHistory MakeSeasonHistory(const TSeasonChangeInfo& record, const TVillage& village,
                                 float rating, std::int32_t decisionScore, bool traded);

// The history block written after the village: the tag "History", a version word, the body's
// length in bytes and the body. Nothing is written for an empty history.
void WriteHistory(TVillageStream& stream, const TReignHistory& history);
// Reads the block if the file has one. A file that ends after the village, or goes on with
// anything but a sound block of a known version, gives an empty history: the game itself was
// read whole, and its history is only a record of it.
TReignHistory ReadHistory(TVillageStream& stream);
