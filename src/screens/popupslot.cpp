// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/popupslot.h"

#include "platform/random.h"

int PopupSlot(int& seasonsSinceSlot, int& popupIndex, const TPopupTiming& timing) {
    ++seasonsSinceSlot;
    // A new delay is drawn on every call, so whether a slot is due can change from season to
    // season.
    const int delay = ::Random(timing.Random);
    // Example: Period 4 and delay 1 need seasonsSinceSlot to reach 5. At 4, 5 > 4 returns 0; at 5
    // the slot opens.
    if (timing.Period + delay > seasonsSinceSlot) {
        return 0;
    }
    ++popupIndex;
    // With Count 3, a popupIndex of 3 moves to 4 and wraps to 0, so this slot shows nothing and
    // the next one shows fact 1.
    if (popupIndex > timing.Count) {
        popupIndex = 0;
    }
    seasonsSinceSlot = 0;
    return popupIndex;
}
