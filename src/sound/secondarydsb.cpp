// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/secondarydsb.h"

#include "sound/dsounderror.h"
#include "sound/mixerbuffer.h"

TSecondaryDSB::TSecondaryDSB(TDSound& device, const QString& fileName, const TDSBufferDesc& desc)
    : TDSBuffer(device, desc), FileName(fileName) {
}

TSecondaryDSB::TRegion TSecondaryDSB::Lock(std::uint32_t offset, std::uint32_t bytes) {
    TRegion region;
    TDSResult r = Intf->Lock(offset, bytes, region.Part1, region.Len1, region.Part2, region.Len2);
    // Only one retry is made: a second DSERR_BUFFERLOST reaches DSCheck like any other code.
    if (r == DSERR_BUFFERLOST) {
        Restore();
        r = Intf->Lock(offset, bytes, region.Part1, region.Len1, region.Part2, region.Len2);
    }
    DSCheck(r, "TSecondaryDSB.Lock", "Lock()");
    return region;
}

void TSecondaryDSB::Unlock(const TRegion& region) {
    // The region is passed back as Lock returned it. The mixer rejects any part that lies outside
    // the buffer's memory.
    DSCheck(Intf->Unlock(region.Part1, region.Len1, region.Part2, region.Len2),
            "TDSBSecondary.Unlock", "Unlock()");
}

void TSecondaryDSB::Play() {
    // DoPlay does nothing here, so only a subclass that overrides it plays anything.
    DoPlay();
}

void TSecondaryDSB::Stop() {
    TDSBuffer::Stop();
    // SetPosition is virtual and does nothing in this class, so the rewind happens only in a
    // subclass that overrides it.
    SetPosition(0);
}

void TSecondaryDSB::Pause() {
    TDSBuffer::Stop();
}

void TSecondaryDSB::PlayIntf(bool looping, const char* where) {
    TDSResult r = Intf->Play(looping);
    if (r == DSERR_BUFFERLOST) {
        Restore();
        r = Intf->Play(looping);
    }
    DSCheck(r, where, "Play()");
}
