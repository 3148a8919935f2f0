// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's village picture: the mouse over its zones and clicks on them.
#include "mainwindow/mainform.h"

#include "controls/zoneimage.h"
#include "mainwindow/villagezones.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/village.h"

namespace {

// Channel 4 carries the zone sounds, which play once each. Channels 1 and 2 are separate: their
// volumes follow the mouse outdoors.
constexpr int kZoneSoundChannel = 4;

} // namespace

void TMainForm::VillageImageMouseMove(int x, int y) {
    const int zone = villageImage_->ZoneAt(x, y);
    // Zone 0 lies outside every zone. Setting lastZone_ to 0 here makes the next check false, so
    // nothing more happens on this move. The next real zone entered then counts as new.
    if (zone == 0) {
        villageImage_->unsetCursor();
        StopChannel(kZoneSoundChannel);
        lastZone_ = 0;
    }
    if (zone != lastZone_ && village_ != nullptr) {
        const TZoneEntry entry = VillageZoneEntered(game_.Indoors, zone, village_->Season);
        // Only a move from one zone to another stops the sound here. Coming from zone 0, the
        // channel was already stopped above.
        if (entry.StopsZoneSound && lastZone_ != 0) {
            StopChannel(kZoneSoundChannel);
        }
        if (!entry.Sound.isEmpty()) {
            PlaySound(ResolvePath(Settings().SoundPath + entry.Sound), kZoneSoundChannel, 0, false,
                      false);
        }
        // A zone that is not known leaves the cursor it had before.
        if (entry.KnownZone) {
            villageImage_->setCursor(entry.Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        lastZone_ = zone;
    }
    if (!game_.Indoors) {
        // Moving down the picture fades the village's murmur in and the season's sound out.
        const long double k = 1000.0L / villageImage_->height();
        SetChannelVolume(1, static_cast<int>(RoundHalfEven(y * k - 2000.0L)));
        SetChannelVolume(2, static_cast<int>(RoundHalfEven(-(y * k) - 1000.0L)));
    }
}

void TMainForm::VillageImageMouseUp(int x, int y) {
    const TZoneClick click = VillageZoneClick(game_.Indoors, villageImage_->ZoneAt(x, y));
    if (click.Kind == TZoneClick::zcIndoors) {
        game_.Indoors = true;
        StartSeasonSounds();
        villageImage_->LoadPicture(QStringLiteral("indoor.bmp"));
        SetZoneMask(QStringLiteral("indoor.map"));
        // Reset so the first zone of the indoor picture counts as entered, even when its number
        // matches the last outdoor zone.
        lastZone_ = 0;
    } else if (click.Kind == TZoneClick::zcPage) {
        // All channels fall silent before the page is shown.
        StopAllChannels();
        Screens().ShowBrowserPage(Settings().HtmlPath + click.Page);
    }
}
