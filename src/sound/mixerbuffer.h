// SPDX-License-Identifier: GPL-3.0-or-later
// One buffer of our mixing device: a circular block of memory in its own format with a play
// cursor that moves as the device consumes it. Every method may be called from the UI thread
// while the device's audio thread mixes; the state they share is guarded by the mixer's mutex.
#pragma once

#include "sound/dsbufferdesc.h"
#include "sound/dsresult.h"

#include <cstdint>
#include <vector>

class TMixer;

class TMixerBuffer {
  public:
    TMixerBuffer(TMixer& mixer, const TDSBufferDesc& desc);
    TMixerBuffer(const TMixerBuffer&) = delete;
    TMixerBuffer& operator=(const TMixerBuffer&) = delete;

    TDSResult GetStatus(std::uint32_t& status) const;
    // The play cursor, and the write cursor one device period ahead of it (bytes).
    TDSResult GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) const;
    TDSResult SetCurrentPosition(std::uint32_t position);
    // A region of `bytes` from `offset`; it comes in two parts when it wraps past the end.
    TDSResult Lock(std::uint32_t offset, std::uint32_t bytes, void*& part1, std::uint32_t& len1,
                   void*& part2, std::uint32_t& len2);
    TDSResult Unlock(void* part1, std::uint32_t len1, void* part2, std::uint32_t len2);
    TDSResult Play(bool looping);
    TDSResult Stop();
    // Attenuation in hundredths of a decibel, -10000..0.
    TDSResult SetVolume(std::int32_t volume);
    TDSResult GetVolume(std::int32_t& volume) const;
    TDSResult Restore();
    // The primary buffer only: the output format the program asks for.
    TDSResult SetFormat(const TWaveFormat& format);

    bool IsPrimary() const { return Primary; }
    std::uint32_t Bytes() const { return static_cast<std::uint32_t>(Data.size()); }

  private:
    friend class TMixer;
    // Called by the mixer with its mutex held: adds `frames` stereo frames to `acc`, each source
    // frame advancing by `step` (32.32 fixed point: source rate / device rate).
    void MixInto(float* acc, int frames, std::uint64_t step);
    void Fetch(std::uint32_t frame, float& left, float& right) const;
    // Called by the mixer with its mutex held: the device lost the buffer's memory.
    void Lose();

    TMixer& Mixer;
    const bool Primary;
    const std::uint32_t Flags;
    TWaveFormat Format;
    std::vector<std::uint8_t> Data;
    std::uint32_t Frames = 0;

    bool Playing = false;
    bool Looping = false;
    bool Lost = false;
    std::uint32_t Frame = 0;    // play cursor in frames
    std::uint32_t Fraction = 0; // between Frame and the next, in 1/2^32
    std::int32_t Volume = 0;
    float Gain = 1.0f;
};
