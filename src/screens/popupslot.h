// SPDX-License-Identifier: GPL-3.0-or-later
// The popup slot at a season change: when a fact is due, and which.
#pragma once

struct TPopupTiming {
    int Period = 0; // POPUP_PERIOD
    int Random = 0; // POPUP_RANDOM
    int Count = 0;  // POPUP_COUNT
};

// Counts one more season since the last slot and, when the period plus a random delay
// below `Random` has passed, opens a slot: the popup number moves on (after the last fact
// to 0, a slot without a fact) and the count starts again. Returns the number of the fact
// to show, 0 for none.
int PopupSlot(int& seasonsSinceSlot, int& popupIndex, const TPopupTiming& timing);
