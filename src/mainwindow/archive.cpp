// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, opening and leaving the game.
#include "mainwindow/mainform.h"

#include "browser/personalpage.h"
#include "chronicle/chronicleform.h"
#include "controls/picturebutton.h"
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "screens/scoreform.h"
#include "screens/scorelist.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/savegame.h"
#include "village/village.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

void TMainForm::SaveGame(const QString& fileName) {
    if (village_ == nullptr) {
        return;
    }
    try {
        // Written beside the old file and put in its place only when complete.
        controller_.Save(fileName);
    } catch (const EError& e) {
        ShowMessage(e.Message());
    }
}

bool TMainForm::OpenGame(const QString& fileName) {
    // The whole file is read and checked before anything of the running game changes.
    auto village = std::make_unique<TVillage>();
    TGameValues values;
    try {
        ReadGameFile(fileName, values, *village);
    } catch (const EError& e) {
        ShowMessage(e.Message());
        return false;
    }
    Screens().FreeTokens();
    SetVillage(std::move(village));
    TSettings& s = Settings();
    s.ChieftainName = values.ChieftainName;
    s.ChieftainFace = values.ChieftainFace;
    s.PersonalPage = s.BookmPath + PersonalPageName(values.ChieftainName) + QStringLiteral(".htm");
    game_ = TGameState{};
    game_.DecisionScore = values.DecisionScore;
    game_.PopupCounter = values.PopupCounter;
    game_.PopupIndex = values.PopupIndex;
    game_.EventCountdown = values.EventCountdown;
    history_ = values.History;
    BeginGame();
    // The season's trade is kept with the game; whether the market is still open follows.
    game_.Traded = values.Traded;
    btnTrade_->setVisible(village_->Season != ssWinter && !game_.Traded);
    // A game taken up again leaves the score list until it ends anew.
    RemoveScoreEntry(s.GamePath, values.ChieftainName, village_->Score());
    return true;
}

void TMainForm::ExitGame() {
    if (village_ != nullptr) {
        ShowDebrief(false);
    }
    if (village_ != nullptr && village_->Year > kFirstYear) {
        TScoreForm score(this);
        score.Prepare(*village_);
        RunModal(score);
    }
    Screens().FreeTokens();
    ClosingSequence();
}

void TMainForm::ShowChronicle() {
    TChronicleForm chronicle(this);
    chronicle.Fill(history_, Settings().ChieftainName, Settings().GamePath);
    RunModal(chronicle);
}

void TMainForm::ShowDebrief(bool deposed) {
    if (history_.empty()) {
        return;
    }
    TDebriefForm debrief(this);
    debrief.Fill(history_, Settings().ChieftainName, deposed);
    RunModal(debrief);
}

void TMainForm::ClosingSequence() {
    // The closing player and its script are settings; without them the game simply closes.
    const TIniFile ini = ReadSettingsFiles(Settings());
    const QString player =
        ini.ReadIniString(QStringLiteral("Skorva"), QStringLiteral("CLOSINGPLAYER"), QString());
    const QString script =
        ini.ReadIniString(QStringLiteral("Skorva"), QStringLiteral("CLOSINGSCRIPT"), QString());
    if (!player.isEmpty() && !QStandardPaths::findExecutable(player).isEmpty()) {
        QStringList arguments;
        if (!script.isEmpty()) {
            arguments.append(QFileInfo(script).isAbsolute() ? script
                                                            : Settings().ProgramFolder + script);
        }
        QProcess::startDetached(player, arguments); // an argument list: no shell is involved
    }
    QApplication::processEvents();
    close();
}
