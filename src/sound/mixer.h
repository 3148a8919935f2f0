// SPDX-License-Identifier: GPL-3.0-or-later
// Our mixing sound device. It opens one SDL audio device (16-bit stereo) and, in SDL's audio
// callback, converts, resamples and adds every playing buffer, then clips the sum. For tests
// and benchmarks it can instead run on a simulated clock: the owner calls Render itself.
#pragma once

#include "sound/dsbufferdesc.h"
#include "sound/dsresult.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class QTimer;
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

    // The device rests while no buffer plays: it is paused at once, so it mixes nothing, and
    // closed after kSleepAfterMs more of silence, so its thread stops too and silence costs
    // no CPU. Playing a buffer wakes it (opening it again if it slept); when the last buffer
    // stops on the UI thread, or ends by itself in the audio thread (which then posts the
    // check to the UI thread), it rests again. Both are for the UI thread; the simulated
    // clock never rests.
    static constexpr int kSleepAfterMs = 3000;
    void Wake();
    void RestIfSilent();
    bool Resting() const { return Paused; }
    bool Sleeping() const { return SdlAudio && Device == 0; }

    // The device loses the memory of every secondary buffer (as after a device reset); they stop
    // and report lost until restored.
    void LoseBuffers();
    // Sees every rendered period after mixing, on the audio thread. Set it before playing.
    void SetRenderObserver(std::function<void(const std::int16_t*, int)> observer);

  private:
    bool OpenDevice();
    void Sleep();

    friend class TMixerBuffer;
    friend struct TMixerCallback;

    mutable std::mutex Mutex;
    std::vector<std::unique_ptr<TMixerBuffer>> Buffers;
    std::vector<float> Accumulator;
    std::function<void(const std::int16_t*, int)> Observer;
    TClock ClockKind = TClock::Simulated;
    bool Opened = false;
    bool SdlAudio = false;
    bool Paused = false;                 // UI thread only
    std::atomic<bool> RestPosted{false}; // a rest check is on its way to the UI thread
    // Receives the posted checks on the UI thread; freed after the device is closed, which
    // drops a check still on its way.
    std::unique_ptr<QObject> RestReceiver;
    QTimer* SleepTimer = nullptr; // belongs to RestReceiver
    std::uint32_t Device = 0;
    int DeviceRate = 44100;
    int Period = 512;
    int WantedPeriod = 512;
    TWaveFormat PrimaryFormat;
};
