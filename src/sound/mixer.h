// SPDX-License-Identifier: GPL-3.0-or-later
// Our mixing sound device. It opens one SDL audio device (16-bit stereo) and, in SDL's audio
// callback, converts, resamples and adds every playing buffer, then clips the sum. For tests
// and benchmarks it can instead run on a simulated clock: the owner calls Render itself.
#pragma once

#include "sound/dsbufferdesc.h"
#include "sound/dsresult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TMixerBuffer;

class TMixer {
  public:
    enum class TClock { Device, Simulated };

    TMixer();
    ~TMixer();
    TMixer(const TMixer&) = delete;
    TMixer& operator=(const TMixer&) = delete;

    // Opens the default audio device, or only sets up the simulated clock. DSERR_NODRIVER when
    // there is no device; DSERR_ALREADYINITIALIZED when already open.
    TDSResult Open(TClock clock, int rate = 44100, int periodFrames = 512);
    void Close();
    bool IsOpen() const { return Opened; }

    TDSResult CreateBuffer(const TDSBufferDesc& desc, TMixerBuffer*& buffer);
    // Frees a buffer made by CreateBuffer; afterwards the audio thread no longer sees it.
    void ReleaseBuffer(TMixerBuffer* buffer);

    // Mixes `frames` stereo frames of 16-bit samples into `out`: what the device does every
    // period. Never allocates.
    void Render(std::int16_t* out, int frames);

    int Rate() const { return DeviceRate; }
    int PeriodFrames() const { return Period; }
    TClock Clock() const { return ClockKind; }

    // The device loses the memory of every secondary buffer (as after a device reset); they stop
    // and report lost until restored.
    void LoseBuffers();
    // Sees every rendered period after mixing, on the audio thread. Set it before playing.
    void SetRenderObserver(std::function<void(const std::int16_t*, int)> observer);

  private:
    friend class TMixerBuffer;
    friend struct TMixerCallback;

    mutable std::mutex Mutex;
    std::vector<std::unique_ptr<TMixerBuffer>> Buffers;
    std::vector<float> Accumulator;
    std::function<void(const std::int16_t*, int)> Observer;
    TClock ClockKind = TClock::Simulated;
    bool Opened = false;
    bool SdlAudio = false;
    std::uint32_t Device = 0;
    int DeviceRate = 44100;
    int Period = 512;
    TWaveFormat PrimaryFormat;
};
