// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/catastrules.h"

#include "council/advicenode.h"
#include "council/catastqueue.h"
#include "platform/random.h"

#include <array>

const std::array<TCatastRule, kMarkCount>& CatastRules() {
    // The table is built once, on the first call, and gives one entry per village mark. Only
    // "_Epidemy" fits any season, and only frost and fire leave a special state. Entries are
    // searched in this order.
    static const std::array<TCatastRule, kMarkCount> rules = {{
        {QStringLiteral("_GoodSummHarvest"), ssSummer, vmGoodSummerHarvest, csNone},
        {QStringLiteral("_GoodAutuHarvest"), ssAutumn, vmGoodAutumnHarvest, csNone},
        {QStringLiteral("_Visit"), ssWinter, vmVisit, csNone},
        {QStringLiteral("_Frost"), ssSummer, vmFrost, csFrost},
        {QStringLiteral("_Fire"), ssSummer, vmFire, csFire},
        {QStringLiteral("_Epidemy"), std::nullopt, vmEpidemic, csNone},
        {QStringLiteral("_GoodHunting"), ssWinter, vmGoodHunting, csNone},
        {QStringLiteral("_Dryness"), ssSummer, vmDrought, csNone},
    }};
    return rules;
}

const TCatastRule* FindCatastRule(const QString& kind) {
    for (const TCatastRule& rule : CatastRules()) {
        // Kinds are compared with case, and the first match wins. The pointer refers into the
        // static table and stays valid for the whole run.
        if (rule.Kind == kind) {
            return &rule;
        }
    }
    return nullptr;
}

bool IsCatastKind(const QString& kind) {
    return FindCatastRule(kind) != nullptr;
}

bool CatastFits(const QString& kind, TSeason ending) {
    const TCatastRule* rule = FindCatastRule(kind);
    // For example, "_Visit" fits only when ending is ssWinter, "_Epidemy" fits any ending, and an
    // unknown kind never fits.
    return rule != nullptr && (!rule->Season || *rule->Season == ending);
}

std::int32_t NewEventCountdown(int catastRandom, int catastPeriod) {
    return Random(catastRandom) + catastPeriod;
}

std::optional<TCatastSpecial> StrikePendingEvent(TCatastQueue& queue, TVillage& village,
                                                 TSeason ending, const TShowCatast& show) {
    TCatastNode* event = queue.Current;
    // The queue is left untouched here, so the same event stays on top for the next season change.
    if (event == nullptr || !CatastFits(event->Kind, ending)) {
        return std::nullopt; // out of its season it keeps waiting
    }
    // CatastFits has just found this kind, so FindCatastRule returns a rule here.
    const TCatastRule& rule = *FindCatastRule(event->Kind);
    if (show) {
        show(*event);
    }
    // The event was shown before Next replaces Current. The event object stays alive because Nodes
    // owns it.
    queue.Next();
    village.SetMark(rule.Mark);
    // Even csNone is returned as a value, which tells the caller that an event happened, as
    // opposed to nullopt.
    return rule.Special;
}

std::optional<TCatastSpecial> ApplyPendingEvent(TCatastQueue& queue, TVillage& village,
                                                TSeason ending, std::int32_t& countdown,
                                                int catastRandom, int catastPeriod,
                                                const TShowCatast& show) {
    // The countdown spaces the events out: until it has run out no event strikes, and once
    // out it stays out until the waiting event fits an ending season.
    --countdown;
    // For example, a countdown of 2 becomes 1 and nothing happens; at the next change it reaches 0
    // and the waiting event may strike. If it does not fit, the countdown keeps dropping below
    // zero and every later change tries again.
    if (countdown > 0) {
        return std::nullopt;
    }
    const std::optional<TCatastSpecial> special = StrikePendingEvent(queue, village, ending, show);
    if (special) {
        // The countdown is set anew only after an event has struck.
        countdown = NewEventCountdown(catastRandom, catastPeriod);
    }
    return special;
}

int MeetingCondition(TSeason season, TCatastSpecial state) {
    // Frost and fire choose their own advice condition, whatever the season.
    switch (state) {
    case csFrost:
        return adFrost;
    case csFire:
        return adFire;
    case csNone:
        break;
    }
    // The table is indexed by the season's number: season 0 gives adAutumn and season 3 gives
    // adSummer. at() throws for a season outside 0 to kSeasonCount-1.
    static constexpr std::array<TAdviceCondition, kSeasonCount> bySeason = {adAutumn, adWinter,
                                                                            adSpring, adSummer};
    return bySeason.at(season);
}
