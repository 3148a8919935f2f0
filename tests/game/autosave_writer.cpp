// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a game on the controller alone and autosaves it after every season change, as fast as
// it can, until it is killed: the autosave test kills it at random moments and checks that the
// autosave file it leaves is always whole. Each save done is told on a line "<year> <season>".
#include "game/gamecontroller.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/village.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: autosave_writer SAVED-GAMES-FOLDER\n");
        return 2;
    }
    TSettings& s = Settings();
    s.GamePath = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    s.ChieftainName = QStringLiteral("Ragna");
    s.Options.Autosave = true;
    RandSeed(852);
    TGameController game;
    game.NewGame(0);
    game.BeginSeason();
    for (int saves = 0; saves < 100000; ++saves) {
        game.Village()->Reserve = 1.0e3L; // the chieftain stays
        game.Game().CouncilHeld = true;
        game.Game().DecisionsTaken = true;
        game.EndSeason();
        game.FinishSeason();
        game.AddSeasonRating();
        QString error;
        if (!game.Autosave(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%zu\n", game.History().size());
        std::fflush(stdout);
    }
    return 0;
}
