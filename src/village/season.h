// SPDX-License-Identifier: GPL-3.0-or-later
// The season type and its constant tables: a game starts in autumn 852; the year goes up
// when winter ends.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

enum TSeason : std::uint8_t {
    ssAutumn,
    ssWinter,
    ssSpring,
    ssSummer,
};
constexpr int kSeasonCount = 4;
constexpr std::uint16_t kFirstYear = 852;

constexpr TSeason NextSeason(TSeason season) {
    return static_cast<TSeason>((season + 1) % kSeasonCount);
}

// "høsten", "vinteren", … — the season report's definite names.
extern const std::array<QString, kSeasonCount> SeasonNames;
// "Høsten år", … — the status button shows the caption, a blank and the year.
extern const std::array<QString, kSeasonCount> SeasonYearCaptions;
// The village picture of each season, a file name in the picture folder.
extern const std::array<QString, kSeasonCount> SeasonPictures;
