// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's game state that lives from season to season.
#pragma once

#include <cstdint>

struct TGameState {
    bool CouncilHeld = false;        // all five councillors have spoken this season
    bool WorkVisited = false;        // the work division screen was opened this season
    bool SlaughterVisited = false;   // the slaughter screen was opened this season
    bool DecisionsTaken = false;     // the decision window was confirmed this season
    bool Traded = false;             // a trade was made since the last spring began
    std::int32_t DecisionScore = 0;  // -20..20
    std::int32_t PopupCounter = 0;   // season changes since the last popup slot
    std::int32_t PopupIndex = 0;     // the last popup fact, 0 = none yet in this cycle
    std::int32_t EventCountdown = 0; // season changes until an event may strike
    std::uint8_t SpecialState = 0;   // 0 none, 1 frost, 2 fire: the event of this change
    bool Indoors = false;            // the village picture shows the indoor view
    std::int32_t IntroStep = 0;      // step of the introduction, a TIntroStep
    std::uint8_t Country = 0;        // the home country chosen: 0 Norway, 1 Sweden, 2 Denmark
};

enum TSpecialState : std::uint8_t { ssNone = 0, ssFrost = 1, ssFire = 2 };

enum TIntroStep : std::int32_t {
    isOpening = 0,       // the opening picture
    isFirstCaption = 1,  // the ship comes home
    isSecondCaption = 2, // the chieftain was killed
    isAccepted = 3,      // the council accepted the new chieftain; the game runs from here
    isRejected = 4,      // not accepted, or deposed: the next click returns to the opening
};
