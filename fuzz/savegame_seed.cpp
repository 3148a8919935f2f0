// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the save of a new game to the file named on the command line: the seed of the save
// file fuzz target.
#include "platform/errors.h"
#include "platform/random.h"
#include "village/savegame.h"
#include "village/village.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: savegame_seed FILE\n");
        return 2;
    }
    RandSeed(1);
    const auto village = TVillage::CreateForCountry(1);
    TGameValues values;
    values.ChieftainName = QStringLiteral("Åse");
    values.ChieftainFace = 7;
    try {
        WriteGameFile(QString::fromLocal8Bit(argv[1]), values, *village);
    } catch (const EError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
