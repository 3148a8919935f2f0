// SPDX-License-Identifier: GPL-3.0-or-later
// One buffer of the sound device, released when the object goes.
#pragma once

#include "sound/dsbufferdesc.h"

#include <cstdint>

class TDSound;
class TMixerBuffer;

class TDSBuffer {
  public:
    TDSBuffer(TDSound& device, const TDSBufferDesc& desc);
    virtual ~TDSBuffer();
    TDSBuffer(const TDSBuffer&) = delete;
    TDSBuffer& operator=(const TDSBuffer&) = delete;

    // Restores the memory after the device lost it; the contents must be written again.
    virtual void Restore();
    virtual void Play() {}
    virtual void Stop();

    // Attenuation in hundredths of a decibel, 0 = full volume.
    void SetVolume(std::int32_t volume);
    // DSBSTATUS_PLAYING, DSBSTATUS_BUFFERLOST, …
    std::uint32_t GetStatus();
    void GetCurrentPosition(std::uint32_t& play, std::uint32_t& write);
    void SetCurrentPosition(std::uint32_t position);

    TMixerBuffer& Interface() { return *Intf; }

  protected:
    TDSound& Device;
    TMixerBuffer* Intf;
};
