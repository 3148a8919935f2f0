// SPDX-License-Identifier: GPL-3.0-or-later
// make_savegame: writes a new village's saved game, for the package test to open with the
// installed game and save anew.   make_savegame FILE.kvd NAME
#include "village/savegame.h"
#include "village/village.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_savegame FILE.kvd NAME\n");
        return 2;
    }
    const auto village = TVillage::CreateForCountry(0);
    TGameValues values;
    values.ChieftainName = args[2];
    values.ChieftainFace = 3;
    WriteGameFile(args[1], values, *village);
    return 0;
}
