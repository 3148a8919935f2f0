// SPDX-License-Identifier: GPL-3.0-or-later
// When the waiting event happens and what it does: the season it needs, the mark it sets on
// the village and the special state that chooses the next meeting's advice and decisions.
#pragma once

#include "village/season.h"
#include "village/village.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class TCatastNode;
class TCatastQueue;

// The event of the last season change, as far as the next meeting cares. The values are
// those of the special state the main window keeps (0 none, 1 frost, 2 fire).
enum TCatastSpecial : std::uint8_t { csNone, csFrost, csFire };

struct TCatastRule {
    QString Kind;
    // The ending season in which it happens; none for any season.
    std::optional<TSeason> Season;
    TVillageMark Mark;
    TCatastSpecial Special;
};

// The kinds of event, one for each mark it leaves on the village.
const std::array<TCatastRule, kMarkCount>& CatastRules();
// The rule of a kind (compared with case), or nullptr for a kind that is none of the eight.
const TCatastRule* FindCatastRule(const QString& kind);
bool IsCatastKind(const QString& kind);
// Whether an event of the kind happens when `ending` ends.
bool CatastFits(const QString& kind, TSeason ending);

// The event countdown after a new game or an event: Random(catastRandom) + catastPeriod.
std::int32_t NewEventCountdown(int catastRandom, int catastPeriod);

// Shows the event to the player and returns when it has been seen.
using TShowCatast = std::function<void(const TCatastNode& event)>;

// Lets the waiting event happen if it fits the ending season: shows it, turns up the next
// card and sets the village's mark. Returns the special state the event leaves (csNone for
// most kinds), or nothing when no event happened. The countdown is the caller's.
std::optional<TCatastSpecial> StrikePendingEvent(TCatastQueue& queue, TVillage& village,
                                                 TSeason ending, const TShowCatast& show);

// The whole event part of a season change, before the village's season step: lowers the
// countdown by one and, once it has run out, strikes the waiting event if it fits the ending
// season and sets the countdown anew. Returns the special state the event leaves, or nothing
// when no event happened.
std::optional<TCatastSpecial> ApplyPendingEvent(TCatastQueue& queue, TVillage& village,
                                                TSeason ending, std::int32_t& countdown,
                                                int catastRandom, int catastPeriod,
                                                const TShowCatast& show);

// The advice condition (and decision file number) of the meeting that follows: FROST or FIRE
// after such an event, otherwise that of the season that begins.
int MeetingCondition(TSeason season, TCatastSpecial state);
