// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device: our mixer opened for the game's window with a cooperation level.
#pragma once

#include "sound/dsbufferdesc.h"
#include "sound/mixer.h"

#include <cstdint>
#include <memory>

class QWidget;
class TMixerBuffer;

class TDSound {
  public:
    // Opens the default device (or the simulated clock) and sets the cooperation level; raises
    // EDSoundError on failure.
    TDSound(QWidget* windowHandle, std::int32_t coopLevel,
            TMixer::TClock clock = TMixer::TClock::Device);
    ~TDSound();
    TDSound(const TDSound&) = delete;
    TDSound& operator=(const TDSound&) = delete;

    TMixerBuffer* CreateSoundBufferIntf(const TDSBufferDesc& desc);
    TMixer& Mixer() { return *Intf; }
    QWidget* WindowHandle() const { return Window; }
    std::int32_t CoopLevel() const { return Level; }

  private:
    void SetCoopLevel(std::int32_t level);

    QWidget* Window;
    std::unique_ptr<TMixer> Intf;
    std::int32_t Level = 0;
};
