// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixerbuffer.h"

#include "sound/mixer.h"

#include <cmath>
#include <cstring>

TMixerBuffer::TMixerBuffer(TMixer& mixer, const TDSBufferDesc& desc)
    : Mixer(mixer), Primary((desc.Flags & DSBCAPS_PRIMARYBUFFER) != 0), Flags(desc.Flags) {
    if (!Primary) {
        Format = *desc.Format;
        // The memory starts as silence: 8-bit PCM is unsigned with 0x80 as its middle, 16-bit is
        // signed with 0 as its middle. CreateBuffer has already checked BufferBytes >= BlockAlign,
        // so Frames is at least 1. Bytes past the last whole frame are never played: 1001 bytes
        // with BlockAlign 4 give 250 frames.
        Data.assign(desc.BufferBytes, Format.BitsPerSample == 8 ? 0x80 : 0);
        Frames = desc.BufferBytes / Format.BlockAlign;
    }
}

TDSResult TMixerBuffer::GetStatus(std::uint32_t& status) const {
    std::lock_guard lock(Mixer.Mutex);
    status = 0;
    if (Playing)
        status |= DSBSTATUS_PLAYING | (Looping ? DSBSTATUS_LOOPING : 0);
    if (Lost)
        status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

TDSResult TMixerBuffer::GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) const {
    // The primary buffer returns here first. Its Frames is 0, so the modulo below would divide by
    // zero.
    if (Primary)
        return DSERR_INVALIDCALL;
    std::lock_guard lock(Mixer.Mutex);
    play = Frame * Format.BlockAlign;
    // The number of source frames the device consumes in one period, plus one for the rounding
    // down. For example, Period 512 with a 22050 Hz source on a 44100 Hz device gives 256 + 1 =
    // 257. At Frame 900 of 1000, the write cursor wraps to frame 157.
    const std::uint64_t ahead =
        static_cast<std::uint64_t>(Mixer.Period) * Format.SamplesPerSec / Mixer.DeviceRate + 1;
    write = static_cast<std::uint32_t>((Frame + ahead) % Frames) * Format.BlockAlign;
    return DS_OK;
}

TDSResult TMixerBuffer::SetCurrentPosition(std::uint32_t position) {
    if (Primary)
        return DSERR_INVALIDCALL;
    if (position >= Data.size())
        return DSERR_INVALIDPARAM;
    std::lock_guard lock(Mixer.Mutex);
    // A position inside a frame is rounded down to that frame's start: byte 7 with BlockAlign 4
    // gives frame 1. Fraction is cleared so that mixing starts exactly on that frame.
    Frame = position / Format.BlockAlign;
    Fraction = 0;
    return DS_OK;
}

TDSResult TMixerBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, void*& part1,
                             std::uint32_t& len1, void*& part2, std::uint32_t& len2) {
    if (Primary)
        return DSERR_INVALIDCALL;
    if (offset >= Data.size() || bytes == 0 || bytes > Data.size())
        return DSERR_INVALIDPARAM;
    {
        std::lock_guard lock(Mixer.Mutex);
        if (Lost)
            return DSERR_BUFFERLOST;
    }
    // The memory never moves while the buffer lives, and the device reads only around its play
    // cursor, which the writer stays behind; so the locked parts are written without the mutex.
    const std::uint32_t size = static_cast<std::uint32_t>(Data.size());
    part1 = Data.data() + offset;
    // For example, a size of 1000, offset 900 and 300 bytes give 100 bytes at the end and 200 from
    // the start. Because bytes never exceeds the size, the second part never reaches back past
    // offset.
    len1 = std::min(bytes, size - offset);
    len2 = bytes - len1;
    part2 = len2 > 0 ? Data.data() : nullptr;
    return DS_OK;
}

TDSResult TMixerBuffer::Unlock(void* part1, std::uint32_t len1, void* part2, std::uint32_t len2) {
    const auto inside = [this](void* p, std::uint32_t len) {
        const auto* b = static_cast<std::uint8_t*>(p);
        return b >= Data.data() && b + len <= Data.data() + Data.size();
    };
    // Each part must lie wholly inside Data. A null second part is accepted whatever len2 says.
    if (part1 == nullptr || !inside(part1, len1) || (part2 != nullptr && !inside(part2, len2)))
        return DSERR_INVALIDPARAM;
    // What was written between Lock and Unlock is published to the audio thread, which takes
    // the mutex before every period it mixes.
    std::lock_guard lock(Mixer.Mutex);
    return DS_OK;
}

TDSResult TMixerBuffer::Play(bool looping) {
    {
        std::lock_guard lock(Mixer.Mutex);
        if (Lost)
            return DSERR_BUFFERLOST;
        Playing = true;
        Looping = looping;
    }
    // Render and RestIfSilent ignore the primary buffer, so playing it does not keep the device
    // awake.
    if (!Primary)
        Mixer.Wake();
    return DS_OK;
}

TDSResult TMixerBuffer::Stop() {
    {
        std::lock_guard lock(Mixer.Mutex);
        Playing = false;
    }
    // This runs after the lock is released, because RestIfSilent takes the same mutex itself. With
    // the simulated clock, Device stays 0 and RestIfSilent returns at once.
    Mixer.RestIfSilent();
    return DS_OK;
}

TDSResult TMixerBuffer::SetVolume(std::int32_t volume) {
    if (!Primary && (Flags & DSBCAPS_CTRLVOLUME) == 0)
        return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    // Hundredths of a decibel are turned into an amplitude factor: -600 gives about 0.5, 0 gives
    // 1, and -10000 gives 0.00001. The power is computed before the lock, so the audio thread does
    // not wait on it.
    const float gain = static_cast<float>(std::pow(10.0, volume / 2000.0));
    std::lock_guard lock(Mixer.Mutex);
    Volume = volume;
    Gain = gain;
    return DS_OK;
}

TDSResult TMixerBuffer::GetVolume(std::int32_t& volume) const {
    std::lock_guard lock(Mixer.Mutex);
    volume = Volume;
    return DS_OK;
}

TDSResult TMixerBuffer::Restore() {
    std::lock_guard lock(Mixer.Mutex);
    // Playing was already cleared by Lose, so a restored buffer stays stopped until it is played
    // again.
    if (Lost) {
        // The memory's contents are gone; the owner writes them again.
        std::memset(Data.data(), Format.BitsPerSample == 8 ? 0x80 : 0, Data.size());
        Lost = false;
        Frame = 0;
        Fraction = 0;
    }
    return DS_OK;
}

TDSResult TMixerBuffer::SetFormat(const TWaveFormat& format) {
    if (!Primary)
        return DSERR_INVALIDCALL;
    if (format.FormatTag != kWaveFormatPcm || format.Channels < 1 || format.Channels > 2 ||
        (format.BitsPerSample != 8 && format.BitsPerSample != 16) || format.SamplesPerSec < 1000 ||
        format.SamplesPerSec > 200000)
        return DSERR_BADFORMAT;
    std::lock_guard lock(Mixer.Mutex);
    Mixer.PrimaryFormat = format;
    return DS_OK;
}

void TMixerBuffer::Lose() {
    // Until Restore clears this flag, Lock and Play return DSERR_BUFFERLOST.
    Lost = true;
    Playing = false;
}

void TMixerBuffer::Fetch(std::uint32_t frame, float& left, float& right) const {
    // The frame must be below Frames; callers keep Frame in that range.
    const std::uint8_t* p = Data.data() + static_cast<std::size_t>(frame) * Format.BlockAlign;
    if (Format.BitsPerSample == 8) {
        // Shifting 8-bit samples to signed and scaling them to the 16-bit range maps 0x80 to 0,
        // 0x00 to -32768 and 0xFF to 32512. A mono frame is copied to both sides.
        left = static_cast<float>((p[0] - 128) * 256);
        right = Format.Channels == 2 ? static_cast<float>((p[1] - 128) * 256) : left;
    } else {
        std::int16_t s[2];
        // Only the bytes the frame holds are copied, which also avoids an unaligned read. For
        // mono, s[1] is never read.
        std::memcpy(s, p, Format.Channels == 2 ? 4 : 2);
        left = s[0];
        right = Format.Channels == 2 ? s[1] : left;
    }
}

void TMixerBuffer::MixInto(float* acc, int frames, std::uint64_t step) {
    if (Frames == 0) {
        Playing = false;
        return;
    }
    // This factor turns Fraction into a weight from 0 up to just below 1.
    constexpr float kFractionScale = 1.0f / 4294967296.0f;
    for (int i = 0; i < frames; ++i) {
        float left;
        float right;
        Fetch(Frame, left, right);
        if (Fraction != 0) {
            // Linear interpolation towards the next frame, which wraps only when looping.
            std::uint32_t next = Frame + 1;
            // At the end of a one-shot buffer, the last frame is used as its own neighbour, so the
            // sound holds its final sample.
            if (next >= Frames)
                next = Looping ? 0 : Frame;
            float left1;
            float right1;
            Fetch(next, left1, right1);
            const float t = static_cast<float>(Fraction) * kFractionScale;
            left += (left1 - left) * t;
            right += (right1 - right) * t;
        }
        acc[2 * i] += left * Gain;
        acc[2 * i + 1] += right * Gain;

        // The high 32 bits of the sum are the whole frames to move. With 22050 Hz on 44100 Hz,
        // step is 2^31: Fraction alternates between 0 and 2^31, and Frame moves on every second
        // device frame.
        const std::uint64_t position = Fraction + step;
        Fraction = static_cast<std::uint32_t>(position);
        Frame += static_cast<std::uint32_t>(position >> 32);
        if (Frame >= Frames) {
            if (Looping) {
                // A step can pass several frames at once (a 96000 Hz source on 44100 Hz moves
                // about 2.2 frames), so the modulo, not a reset to 0, keeps the position.
                Frame %= Frames;
            } else {
                // A one-shot buffer stops at its end and rewinds, ready to be played again.
                Playing = false;
                Frame = 0;
                Fraction = 0;
                // The rest of this pass gets nothing from this buffer, so it is silent there.
                return;
            }
        }
    }
}
