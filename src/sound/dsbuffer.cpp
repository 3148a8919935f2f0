// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/dsbuffer.h"

#include "sound/dsound.h"
#include "sound/dsounderror.h"
#include "sound/mixerbuffer.h"

// The device creates the mixer buffer. If that throws EDSoundError, this object is never built and
// its destructor does not run.
TDSBuffer::TDSBuffer(TDSound& device, const TDSBufferDesc& desc)
    : Device(device), Intf(device.CreateSoundBufferIntf(desc)) {
}

TDSBuffer::~TDSBuffer() {
    // The buffer goes back to the mixer that made it, so the device must outlive every TDSBuffer.
    Device.Mixer().ReleaseBuffer(Intf);
}

void TDSBuffer::Restore() {
    DSCheck(Intf->Restore(), "TDSBuffer.Restore", "Restore()");
}

void TDSBuffer::Stop() {
    DSCheck(Intf->Stop(), "TDSBuffer.Stop", "Stop()");
}

void TDSBuffer::SetVolume(std::int32_t volume) {
    DSCheck(Intf->SetVolume(volume), "TDSBuffer.SetVolume", "SetVolume()");
}

std::uint32_t TDSBuffer::GetStatus() {
    // As in each wrapper here, a failed mixer call throws EDSoundError naming the method, so
    // status is returned only after a successful call.
    std::uint32_t status = 0;
    DSCheck(Intf->GetStatus(status), "TDSBuffer.GetStatus", "GetStatus()");
    return status;
}

void TDSBuffer::GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) {
    DSCheck(Intf->GetCurrentPosition(play, write), "TDSBuffer.GetCurrentPosition",
            "GetCurrentPosition()");
}

void TDSBuffer::SetCurrentPosition(std::uint32_t position) {
    DSCheck(Intf->SetCurrentPosition(position), "TDSBuffer.SetCurrentPosition",
            "SetCurrentPosition()");
}
