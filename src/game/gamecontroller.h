// SPDX-License-Identifier: GPL-3.0-or-later
// The game without its windows: the village, the state that lives from season to season, the
// season record and the reign's history, and the season flow's own rules — a new game, the
// change ending a season, the next meeting, the rating and the deposition. The main window
// shows it and drives it; the screens join it through IGameScreens.
#pragma once

#include "game/gameseams.h"
#include "game/gamestate.h"
#include "village/history.h"

#include <QString>
#include <memory>

class TSeasonChangeInfo;
class TVillage;
struct TGameValues;

class TGameController {
  public:
    TGameController();
    ~TGameController();
    TGameController(const TGameController&) = delete;
    TGameController& operator=(const TGameController&) = delete;

    // The screens the game runs with; nullptr for none (the null set, each part neutral).
    void SetScreens(IGameScreens* screens);
    IGameScreens& Screens() const { return *screens_; }

    TVillage* Village() const { return village_.get(); }
    // The owner of the running village, which a new or an opened game replaces.
    std::unique_ptr<TVillage>& VillageSlot() { return village_; }
    TGameState& Game() { return game_; }
    const TGameState& Game() const { return game_; }
    TSeasonChangeInfo& SeasonRecord() { return *seasonRecord_; }
    TReignHistory& History() { return history_; }

    // Takes over a village with its callbacks hooked: births and deaths are counted in the
    // season record and handed on to the screens.
    void SetVillage(std::unique_ptr<TVillage> village);
    // A new game in country 0..2: the country's village (its work spread by the screens'
    // NewVillage), every counter and mark afresh, the event countdown drawn, no history.
    void NewGame(int country);
    // The start of a season's screens: its meeting and decisions prepared, the season's
    // tasks and trade not yet done, the record empty. Returns the meeting's condition.
    int BeginSeason();

    long double Rating(bool includeTrade) const;

    // The change ending a season, up to its report: the slaughter, the event, the season step
    // and its record, the new season's tasks not yet done, the tokens brought up to date.
    // Returns whether the market is open in the new season.
    bool EndSeason();
    // After the report: the season's entry in the history, the record emptied, and the next
    // meeting and decisions prepared (after a frost or a fire, their own). Returns whether the
    // council deposes the chieftain.
    bool FinishSeason();
    // The season's rating, added once the chieftain stays.
    void AddSeasonRating();

    // The running game as a saved game holds it: the chieftain (from the run's settings), the
    // counters that live from season to season and the history.
    TGameValues SaveValues() const;
    // Writes the running game to `fileName`, beside the old file first and renamed over it
    // only when complete; raises EFileOpenError or EVillageFileError, the old file intact.
    void Save(const QString& fileName) const;
    // The one rolling autosave file in the saved-games folder.
    static QString AutosaveFile();
    static const QString kAutosaveName; // "Autolagring.kvd"
    // At a season change: with autosave on (the player's options) and a game running, the game
    // is saved to AutosaveFile, its folder made when missing. False, with a Norwegian message,
    // when it could not be written; the earlier autosave is then as it was.
    bool Autosave(QString* error = nullptr) const;

  private:
    IGameScreens* screens_;
    std::unique_ptr<TVillage> village_;
    std::unique_ptr<TSeasonChangeInfo> seasonRecord_;
    TGameState game_;
    TReignHistory history_;
};
