// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/staticdsb.h"

#include "sound/wavereadstream.h"

namespace {
// The buffer is sized to the whole data chunk, and DSBCAPS_STATIC is added to whatever flags the
// caller gives. Format points into the wave object, so the description is only valid while that
// object lives.
TDSBufferDesc StaticDesc(const TWaveReadStream& wave, std::uint32_t flags) {
    TDSBufferDesc desc;
    desc.Flags = flags | DSBCAPS_STATIC;
    desc.BufferBytes = wave.GetSize();
    desc.Format = &wave.GetFormat();
    return desc;
}
} // namespace

TStaticDSB::TStaticDSB(TDSound& device, const QString& fileName, std::uint32_t flags)
    : TStaticDSB(device, std::make_unique<TWaveReadStream>(fileName), flags) {
}

TStaticDSB::TStaticDSB(TDSound& device, std::unique_ptr<TWaveReadStream> wave, std::uint32_t flags)
    : TSecondaryDSB(device, wave->FileName(), StaticDesc(*wave, flags)), Size(wave->GetSize()) {
    // Runs while the stream made by the delegating constructor is still alive; that stream is
    // destroyed when the constructor returns.
    Load(*wave);
}

void TStaticDSB::Load(TWaveReadStream& wave) {
    const TRegion region = Lock(0, Size);
    wave.Read(region.Part1, region.Len1);
    Unlock(region);
}

// Once the device has restored the buffer, its samples must be written again, so the file is
// reopened by name and read in full.
void TStaticDSB::Restore() {
    TDSBuffer::Restore();
    TWaveReadStream wave(FileName);
    Load(wave);
}

void TStaticDSB::SetPosition(std::uint32_t pos) {
    SetCurrentPosition(pos);
}

std::uint32_t TStaticDSB::GetPosition() {
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    GetCurrentPosition(play, write);
    return play;
}

void TStaticDSB::DoPlay() {
    PlayIntf(Loop, "TSecondaryDSB.Play");
}
