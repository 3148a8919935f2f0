// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/season.h"

// Indexed by TSeason, so the order must follow the enum: autumn, winter, spring, summer.
const std::array<QString, kSeasonCount> SeasonNames = {
    QStringLiteral("høsten"), QStringLiteral("vinteren"), QStringLiteral("våren"),
    QStringLiteral("sommeren")};

const std::array<QString, kSeasonCount> SeasonYearCaptions = {
    QStringLiteral("Høsten år"), QStringLiteral("Vinteren år"), QStringLiteral("Våren år"),
    QStringLiteral("Sommeren år")};

// Indexed by TSeason like the two tables above.
const std::array<QString, kSeasonCount> SeasonPictures = {
    QStringLiteral("viautumn.bmp"), QStringLiteral("viwinter.bmp"), QStringLiteral("vispring.bmp"),
    QStringLiteral("visummer.bmp")};
