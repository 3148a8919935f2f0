// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's other screens join the main window: the council picture, the decision
// window, the event deck, the work division and slaughter screens, the market and the browser.
// IGameScreens is the whole seam; a screen set that leaves a part out does not compile.
// TNullGameScreens is the set with no screens at all, each part with a neutral outcome written
// beside it, so the main window runs on its own (tests, headless runs).
#pragma once

#include "village/season.h"
#include "village/village.h"

#include <QString>
#include <cstdint>
#include <optional>

struct TEventOutcome {
    bool Struck = false;           // an event happened at this change
    std::uint8_t SpecialState = 0; // 1 after a frost, 2 after a fire, else 0
};

class IGameScreens {
  public:
    virtual ~IGameScreens() = default;

    // Work division and slaughter screens. NewVillage comes first for a new game's village;
    // BuildTokens for every game begun, new or opened.
    virtual void NewVillage(TVillage& village) = 0;
    virtual void BuildTokens(TVillage& village) = 0;
    virtual void SlaughterMarked(TVillage& village) = 0;
    virtual void RemoveSlaughteredTokens() = 0;
    virtual void SyncWorkTokens() = 0;
    virtual void ArrangeSlaughterPen() = 0; // arrange the living animals, repaint
    virtual void FreeTokens() = 0;
    virtual void ShowWorkPage() = 0;   // the work page was shown
    virtual void ShowCattlePage() = 0; // the slaughter page was shown
    virtual void PersonsBorn(const THumanList& persons) = 0;
    virtual void PersonsDied(const THumanList& persons) = 0;
    virtual void AnimalsBorn(const TAnimalCounts& counts) = 0;
    virtual void AnimalsDied(const TAnimalCounts& counts) = 0;

    // The event part of the change ending a season, which also keeps the event countdown.
    virtual TEventOutcome ApplyEvent(TVillage& village, TSeason ending,
                                     std::int32_t& countdown) = 0;

    // Council. StartMeeting prepares the meeting of a condition (0 summer, 1 autumn,
    // 2 winter, 3 spring, 4 fire, 5 frost). CouncilShown runs when the council page is
    // shown and returns whether the councillors are there to be clicked; when not, the
    // meeting counts as held at once.
    virtual void StartMeeting(int condition) = 0;
    virtual bool CouncilShown() = 0;
    virtual void SetCouncilBackground(const QString& pictureFile) = 0;

    // Decisions: the generator of a decision file index, and the window, which returns the
    // score of a confirmed choice (nothing when it was cancelled).
    virtual void SetDecisionGenerator(int fileIndex) = 0;
    virtual std::optional<int> ShowDecisionWindow() = 0;

    // The market: runs it modally over the village's goods, returns whether a trade was made.
    virtual bool RunMarket(TVillage& village) = 0;

    // The encyclopedia: shows a page (a full path) in the browser window, not modally.
    virtual void ShowBrowserPage(const QString& page) = 0;
};

class TNullGameScreens : public IGameScreens {
  public:
    // Everyone able to work is spread over the four work groups in turn, so that a village
    // without a work division screen feeds itself.
    void NewVillage(TVillage& village) override;
    void BuildTokens(TVillage&) override {}     // no tokens
    void SlaughterMarked(TVillage&) override {} // nothing is slaughtered
    void RemoveSlaughteredTokens() override {}
    void SyncWorkTokens() override {}
    void ArrangeSlaughterPen() override {}
    void FreeTokens() override {}
    void ShowWorkPage() override {}
    void ShowCattlePage() override {}
    void PersonsBorn(const THumanList&) override {}
    void PersonsDied(const THumanList&) override {}
    void AnimalsBorn(const TAnimalCounts&) override {}
    void AnimalsDied(const TAnimalCounts&) override {}
    // No event; the countdown only goes down.
    TEventOutcome ApplyEvent(TVillage&, TSeason, std::int32_t& countdown) override;
    void StartMeeting(int) override {}
    bool CouncilShown() override { return false; } // the meeting counts as held at once
    void SetCouncilBackground(const QString&) override {}
    void SetDecisionGenerator(int) override {}
    // The decisions count as taken, with score 0.
    std::optional<int> ShowDecisionWindow() override { return 0; }
    bool RunMarket(TVillage&) override { return false; } // no trade
    void ShowBrowserPage(const QString&) override {}
};

// One null set serves every window: it holds nothing.
TNullGameScreens& NullGameScreens();
