// SPDX-License-Identifier: GPL-3.0-or-later
// What the village picture's zones do: the page a click opens, the sound and the cursor
// when the mouse comes onto a zone. Plain tables, so they can be read and tested alone.
#pragma once

#include "village/season.h"

#include <QString>

struct TZoneClick {
    enum TKind { zcNothing, zcIndoors, zcPage };
    TKind Kind = zcNothing;
    QString Page; // a page of the encyclopedia, for zcPage
};

// A click on a zone of the village picture (outdoors) or the indoor picture.
TZoneClick VillageZoneClick(bool indoors, int zone);

struct TZoneEntry {
    bool Hand = false;           // the hand cursor, else the arrow
    bool KnownZone = false;      // a zone that sets the cursor (others leave it as it was)
    QString Sound;               // a sound in the sound folder, played once on channel 4
    bool StopsZoneSound = false; // stops channel 4 when coming from another zone
};

// The mouse came onto `zone` from another one.
TZoneEntry VillageZoneEntered(bool indoors, int zone, TSeason season);
