// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/primarydsb.h"

#include "sound/dsounderror.h"
#include "sound/mixerbuffer.h"
#include "sound/wavereadstream.h"

namespace {
TDSBufferDesc PrimaryDesc(std::uint32_t flags) {
    TDSBufferDesc desc;
    desc.Flags = flags | DSBCAPS_PRIMARYBUFFER;
    return desc;
}
} // namespace

TPrimaryDSB::TPrimaryDSB(TDSound& device, std::uint32_t flags)
    : TDSBuffer(device, PrimaryDesc(flags)) {
}

void TPrimaryDSB::SetFormat(const TWaveFormat& fmt) {
    // The mixer resamples every buffer to the device's own rate; the format asked for here is
    // checked and kept, which is all the game relies on.
    DSCheck(Intf->SetFormat(fmt), "TPrimaryDSB.SetFormat", "SetFormat()");
}

void TPrimaryDSB::SetFormatFromFile(const QString& fileName) {
    const TWaveReadStream wave(fileName);
    SetFormat(wave.GetFormat());
}

void TPrimaryDSB::Play() {
    TDSResult r = Intf->Play(true);
    if (r == DSERR_BUFFERLOST) {
        Restore();
        r = Intf->Play(true);
    }
    DSCheck(r, "TPrimaryDSB.Play", "Play()");
}
