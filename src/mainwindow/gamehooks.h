// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's other screens plug into the main window: the council picture, the
// decision window, the event deck, the work division and slaughter screens, the market and
// the browser. Each hook that is left empty has a neutral outcome, written beside it, so the
// main window runs on its own.
#pragma once

#include "village/season.h"
#include "village/village.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct TEventOutcome {
    bool Struck = false;           // an event happened at this change
    std::uint8_t SpecialState = 0; // 1 after a frost, 2 after a fire, else 0
};

struct TGameHooks {
    // Work division and slaughter screens. Empty: there are no tokens and nothing is
    // slaughtered.
    std::function<void()> BuildTokens;
    std::function<void()> SlaughterMarked;
    std::function<void()> RemoveSlaughteredTokens;
    std::function<void()> SyncWorkTokens;
    std::function<void()> ArrangeSlaughterPen; // arrange the living animals, repaint
    std::function<void()> FreeTokens;
    std::function<void()> ShowWorkPage;   // the work page was shown
    std::function<void()> ShowCattlePage; // the slaughter page was shown
    std::function<void(const THumanList&)> PersonsBorn;
    std::function<void(const THumanList&)> PersonsDied;
    std::function<void(const TAnimalCounts&)> AnimalsBorn;
    std::function<void(const TAnimalCounts&)> AnimalsDied;

    // The event part of the change ending a season, which also keeps the event countdown.
    // Empty: no event, and the countdown only goes down.
    std::function<TEventOutcome(TSeason ending, std::int32_t& countdown)> ApplyEvent;

    // Council. StartMeeting prepares the meeting of a condition (0 summer, 1 autumn,
    // 2 winter, 3 spring, 4 fire, 5 frost). CouncilShown runs when the council page is
    // shown; empty: the meeting counts as held at once (OnAllAdvised).
    std::function<void(int condition)> StartMeeting;
    std::function<void()> CouncilShown;
    std::function<void(const QString& pictureFile)> SetCouncilBackground;

    // Decisions: the generator of a decision file index, and the window, which returns the
    // score of a confirmed choice. Empty window: the decisions count as taken, score 0.
    std::function<void(int fileIndex)> SetDecisionGenerator;
    std::function<std::optional<int>()> ShowDecisionWindow;

    // The market: runs it modally, returns whether a trade was made. Empty: no trade.
    std::function<bool()> RunMarket;

    // The encyclopedia: shows a page (a full path) in the browser window, not modally.
    std::function<void(const QString& page)> ShowBrowserPage;
};
