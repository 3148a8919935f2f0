// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer.h"

#include "sound/mixerbuffer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace {
// Frames mixed in one pass of the accumulator; larger requests are mixed in several passes.
constexpr int kMaxPassFrames = 4096;
} // namespace

struct TMixerCallback {
    static void SDLCALL Run(void* userdata, Uint8* stream, int len) {
        static_cast<TMixer*>(userdata)->Render(reinterpret_cast<std::int16_t*>(stream), len / 4);
    }
};

TMixer::TMixer() = default;

TMixer::~TMixer() {
    Close();
}

TDSResult TMixer::Open(TClock clock, int rate, int periodFrames) {
    if (Opened)
        return DSERR_ALREADYINITIALIZED;
    if (rate < 8000 || rate > 192000 || periodFrames < 16 || periodFrames > kMaxPassFrames)
        return DSERR_INVALIDPARAM;
    ClockKind = clock;
    DeviceRate = rate;
    Period = periodFrames;
    Accumulator.assign(2 * kMaxPassFrames, 0.0f);
    if (clock == TClock::Device) {
        // The game is a Qt program: SDL must not take over its signals.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return DSERR_NODRIVER;
        SdlAudio = true;
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(periodFrames);
        want.callback = &TMixerCallback::Run;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants, so Render always
        // produces 16-bit stereo at DeviceRate.
        Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (Device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SdlAudio = false;
            return DSERR_NODRIVER;
        }
        Period = std::clamp<int>(have.samples, 16, kMaxPassFrames);
        SDL_PauseAudioDevice(Device, 0);
    }
    Opened = true;
    return DS_OK;
}

void TMixer::Close() {
    if (Device != 0) {
        // Waits for a running callback to return.
        SDL_CloseAudioDevice(Device);
        Device = 0;
    }
    if (SdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlAudio = false;
    }
    std::lock_guard lock(Mutex);
    Buffers.clear();
    Opened = false;
}

TDSResult TMixer::CreateBuffer(const TDSBufferDesc& desc, TMixerBuffer*& buffer) {
    buffer = nullptr;
    if (!Opened)
        return DSERR_UNINITIALIZED;
    if (desc.Size != 20)
        return DSERR_INVALIDPARAM;
    if ((desc.Flags & DSBCAPS_PRIMARYBUFFER) != 0) {
        if (desc.BufferBytes != 0 || desc.Format != nullptr)
            return DSERR_INVALIDPARAM;
    } else {
        if (desc.Format == nullptr || desc.BufferBytes < 4 || desc.BufferBytes > 0x0FFFFFFF)
            return DSERR_INVALIDPARAM;
        const TWaveFormat& f = *desc.Format;
        if (f.FormatTag != kWaveFormatPcm || f.Channels < 1 || f.Channels > 2 ||
            (f.BitsPerSample != 8 && f.BitsPerSample != 16) ||
            f.BlockAlign != f.Channels * f.BitsPerSample / 8 || f.SamplesPerSec < 1000 ||
            f.SamplesPerSec > 200000 || desc.BufferBytes < f.BlockAlign)
            return DSERR_BADFORMAT;
    }
    auto made = std::make_unique<TMixerBuffer>(*this, desc);
    buffer = made.get();
    std::lock_guard lock(Mutex);
    Buffers.push_back(std::move(made));
    return DS_OK;
}

void TMixer::ReleaseBuffer(TMixerBuffer* buffer) {
    std::unique_ptr<TMixerBuffer> doomed;
    {
        std::lock_guard lock(Mutex);
        const auto it = std::find_if(Buffers.begin(), Buffers.end(),
                                     [buffer](const auto& b) { return b.get() == buffer; });
        if (it == Buffers.end())
            return;
        doomed = std::move(*it);
        Buffers.erase(it);
    }
    // Freed outside the lock, so the audio thread never waits on the heap.
}

void TMixer::Render(std::int16_t* out, int frames) {
    std::lock_guard lock(Mutex);
    std::int16_t* const start = out;
    const int total = frames;
    while (frames > 0) {
        const int pass = std::min(frames, kMaxPassFrames);
        float* const acc = Accumulator.data();
        std::fill(acc, acc + 2 * pass, 0.0f);
        for (const auto& buffer : Buffers) {
            if (buffer->Playing && !buffer->Lost && !buffer->Primary) {
                const std::uint64_t step =
                    (static_cast<std::uint64_t>(buffer->Format.SamplesPerSec) << 32) /
                    static_cast<std::uint64_t>(DeviceRate);
                buffer->MixInto(acc, pass, step);
            }
        }
        for (int i = 0; i < 2 * pass; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
        out += 2 * pass;
        frames -= pass;
    }
    if (Observer)
        Observer(start, total);
}

void TMixer::LoseBuffers() {
    std::lock_guard lock(Mutex);
    for (const auto& buffer : Buffers)
        if (!buffer->Primary)
            buffer->Lose();
}

void TMixer::SetRenderObserver(std::function<void(const std::int16_t*, int)> observer) {
    std::lock_guard lock(Mutex);
    Observer = std::move(observer);
}
