// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/villagezones.h"

#include <QList>
#include <algorithm>

namespace {

// A page and the zone numbers that open it. If a zone were listed twice, the first entry's page
// would be opened.
struct TPageZone {
    QList<int> zones;
    const char* page;
};

// Outdoors, zone 80 never reaches this table, because the door check comes first.
const TPageZone kOutdoorPages[] = {
    {{35}, "hunting.htm"},
    {{3}, "consult.htm"},
    {{185}, "runesto.htm"},
    {{210}, "fishing.htm"},
    {{180}, "harbour.htm"},
    {{30, 83}, "agricult.htm"},
    {{8, 15, 17, 101, 193, 196}, "pets.htm"},
    {{5}, "mireore.htm"},
    {{241}, "play.htm"},
};

const TPageZone kIndoorPages[] = {
    {{30}, "tools.htm"}, {{185, 253}, "food.htm"}, {{210}, "play.htm"},
    {{180}, "gods.htm"}, {{5, 35}, "Clothes.htm"},
};

// Outdoors this zone leads indoors. Indoors it has no page entry, so a click on it does nothing.
constexpr int kDoorZone = 80;
// Named apart because its sound is dropped in winter.
constexpr int kSweepingZone = 14;

struct TSoundZone {
    int zone;
    const char* sound;
    bool hand;
};

// Sound zones are searched before the hand and arrow lists, so a zone listed here takes its cursor
// from `hand`.
const TSoundZone kSoundZones[] = {
    {35, "mono/älg.wav", true},       {70, "mono/vindsus.wav", false},
    {180, "mono/båtbygge.wav", true}, {5, "mono/hammare.wav", true},
    {193, "mono/gåskacke.wav", true}, {69, "mono/tvätta.wav", false},
    {15, "mono/kor.wav", true},       {kSweepingZone, "mono/sopning.wav", false},
    {8, "mono/hund.wav", true},
};

const QList<int> kOutdoorHandZones = {3, 17, 30, 80, 83, 101, 185, 196, 210, 241};
const QList<int> kOutdoorArrowZones = {59, 87, 137, 250};
const QList<int> kIndoorHandZones = {5, 30, 35, 70, 180, 185, 210, 253};

} // namespace

TZoneClick VillageZoneClick(bool indoors, int zone) {
    if (!indoors && zone == kDoorZone) {
        return {TZoneClick::zcIndoors, {}};
    }
    // The chosen table is copied into a temporary list on each call; the first entry holding the
    // zone wins.
    for (const TPageZone& p :
         indoors ? QList<TPageZone>(std::begin(kIndoorPages), std::end(kIndoorPages))
                 : QList<TPageZone>(std::begin(kOutdoorPages), std::end(kOutdoorPages))) {
        if (p.zones.contains(zone)) {
            return {TZoneClick::zcPage, QString::fromLatin1(p.page)};
        }
    }
    // Kind stays zcNothing and Page stays empty.
    return {};
}

TZoneEntry VillageZoneEntered(bool indoors, int zone, TSeason season) {
    TZoneEntry entry;
    // Indoors every zone counts as known and gets the arrow unless it is in the hand list. No
    // sound is chosen and StopsZoneSound stays false.
    if (indoors) {
        entry.KnownZone = true;
        entry.Hand = kIndoorHandZones.contains(zone);
        return entry;
    }
    for (const TSoundZone& s : kSoundZones) {
        if (s.zone == zone) {
            entry.KnownZone = true;
            entry.Hand = s.hand;
            // Nobody sweeps the yard in the snow.
            if (!(zone == kSweepingZone && season == ssWinter)) {
                entry.Sound = QString::fromUtf8(s.sound);
            }
            return entry;
        }
    }
    // A zone found in none of the tables leaves every field false. The cursor stays as it was, and
    // a sound already playing goes on.
    if (kOutdoorHandZones.contains(zone) || kOutdoorArrowZones.contains(zone)) {
        entry.KnownZone = true;
        entry.Hand = kOutdoorHandZones.contains(zone);
        entry.StopsZoneSound = true;
    }
    return entry;
}
