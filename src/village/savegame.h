// SPDX-License-Identifier: GPL-3.0-or-later
// A whole saved game: the header, the game values of the running game and the village.
// Reading checks the whole file before anything is handed back, so a damaged file
// changes nothing of the running game.
#pragma once

#include "village/history.h"

#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;
class TVillage;

struct TGameValues {
    QString ChieftainName;
    std::int32_t ChieftainFace = 0;
    std::int32_t DecisionScore = 0;
    std::int32_t PopupCounter = 0;
    std::int32_t PopupIndex = 0;
    std::int32_t EventCountdown = 0;
    bool Traded = false;
    // Kept after the village, where a reader of the fields above stops; a file without it
    // opens with an empty history.
    TReignHistory History;

    bool operator==(const TGameValues&) const = default;
};

// Writes the game to a new file beside the named one and renames it over the old only when
// complete. Raises EFileOpenError or EVillageFileError; an earlier file is then left intact.
void WriteGameFile(const QString& fileName, const TGameValues& values, const TVillage& village);

// Reads the named game into `values` and `village` only when the whole file is sound;
// raises EFileOpenError or EVillageFileError ("Feil filformat", "Det er feil eller skade
// på filen") and leaves both untouched otherwise.
void ReadGameFile(const QString& fileName, TGameValues& values, TVillage& village);

// The same over a device that is already open (a buffer in tests and the fuzz target).
void WriteGameDevice(QIODevice& device, const TGameValues& values, const TVillage& village);
void ReadGameDevice(QIODevice& device, TGameValues& values, TVillage& village);
