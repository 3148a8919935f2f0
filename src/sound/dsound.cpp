// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/dsound.h"

#include "sound/dsounderror.h"

TDSound::TDSound(QWidget* windowHandle, std::int32_t coopLevel, TMixer::TClock clock)
    : Window(windowHandle), Intf(std::make_unique<TMixer>()) {
    // If Open fails, DSCheck throws, and the Intf member already built is destroyed along with the
    // half-made object.
    DSCheck(Intf->Open(clock), "TDSound.Create", "DirectSoundCreate()");
    SetCoopLevel(coopLevel);
}

TDSound::~TDSound() = default;

void TDSound::SetCoopLevel(std::int32_t level) {
    // Only one program mixes here, so the level is recorded, not enforced.
    const TDSResult r =
        level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
    DSCheck(r, "TDSound.SetCoopLevel", "SetCooperativeLevel()");
    // Level is stored only after the range check. A value outside
    // DSSCL_NORMAL..DSSCL_WRITEPRIMARY, such as 0, throws with DSERR_INVALIDPARAM.
    Level = level;
}

TMixerBuffer* TDSound::CreateSoundBufferIntf(const TDSBufferDesc& desc) {
    TMixerBuffer* buffer = nullptr;
    DSCheck(Intf->CreateBuffer(desc, buffer), "TDSound.CreateSoundBufferIntf",
            "CreateSoundBuffer()");
    return buffer;
}
