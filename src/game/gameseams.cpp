// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gameseams.h"

// Only children and adults are given work; anyone else in the village keeps the work kind they
// had.
void TNullGameScreens::NewVillage(TVillage& village) {
    static constexpr std::uint8_t kGroups[] = {wkHuntingFishing, wkFarming, wkLivestock,
                                               wkHousehold};
    // next counts only the persons given work, so five of them get hunting and fishing, farming,
    // livestock, household, then hunting and fishing again.
    int next = 0;
    for (int i = 0; i < village.PersonCount(); ++i) {
        THumanInfo* person = village.Persons(i);
        if (person->IsChild() || person->IsAdult()) {
            person->WorkKind = kGroups[next++ % 4];
        }
    }
}

TNullGameScreens& NullGameScreens() {
    static TNullGameScreens screens;
    return screens;
}

TEventOutcome TNullGameScreens::ApplyEvent(TVillage&, TSeason, std::int32_t& countdown) {
    // The returned outcome has Struck false and SpecialState 0.
    --countdown;
    return {};
}
