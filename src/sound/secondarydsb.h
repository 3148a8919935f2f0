// SPDX-License-Identifier: GPL-3.0-or-later
// A buffer that plays one wave file: the base of the static and the streaming buffer.
#pragma once

#include "sound/dsbuffer.h"

#include <QString>

class TSecondaryDSB : public TDSBuffer {
  public:
    // A locked region of the circular buffer: the second part is empty unless it wraps.
    struct TRegion {
        void* Part1 = nullptr;
        std::uint32_t Len1 = 0;
        void* Part2 = nullptr;
        std::uint32_t Len2 = 0;
    };

    TSecondaryDSB(TDSound& device, const QString& fileName, const TDSBufferDesc& desc);

    // A lost buffer is restored (virtually, so a static buffer reloads) and the call tried once
    // more.
    TRegion Lock(std::uint32_t offset, std::uint32_t bytes);
    void Unlock(const TRegion& region);

    void Play() override;
    // Stops and rewinds.
    void Stop() override;
    virtual void SetPosition(std::uint32_t) {}
    virtual std::uint32_t GetPosition() { return 0; }
    virtual std::uint32_t GetSize() { return 0; }
    // Stops without rewinding.
    virtual void Pause();

    bool Loop = false;
    const QString FileName;

  protected:
    virtual void DoPlay() {}
    // Starts the device buffer, with the lost-buffer retry; `where` names the caller in errors.
    void PlayIntf(bool looping, const char* where);
};
