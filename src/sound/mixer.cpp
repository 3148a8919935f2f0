// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer.h"

#include "sound/mixerbuffer.h"

#include <QObject>
#include <QTimer>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace {
// Frames mixed in one pass of the accumulator; larger requests are mixed in several passes.
constexpr int kMaxPassFrames = 4096;

// The few SDL calls the mixer makes. SDL and the thirty-odd libraries it brings (sound
// servers, codecs, Wayland) are loaded when the device is first opened, not when the program
// starts, which the game's first frame would wait for.
struct TSdl {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
};

template <typename F> bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The loaded library's calls, or null when there is no SDL 2 on the machine. Loaded once and
// kept for the program's life.
const TSdl* Sdl() {
    static const TSdl* const sdl = []() -> const TSdl* {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static TSdl calls;
        const bool all = Resolve(library, "SDL_SetHint", calls.SetHint) &&
                         Resolve(library, "SDL_InitSubSystem", calls.InitSubSystem) &&
                         Resolve(library, "SDL_QuitSubSystem", calls.QuitSubSystem) &&
                         Resolve(library, "SDL_OpenAudioDevice", calls.OpenAudioDevice) &&
                         Resolve(library, "SDL_PauseAudioDevice", calls.PauseAudioDevice) &&
                         Resolve(library, "SDL_CloseAudioDevice", calls.CloseAudioDevice);
        return all ? &calls : nullptr;
    }();
    return sdl;
}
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
    WantedPeriod = periodFrames;
    Accumulator.assign(2 * kMaxPassFrames, 0.0f);
    if (clock == TClock::Device) {
        if (Sdl() == nullptr)
            return DSERR_NODRIVER;
        // The game is a Qt program: SDL must not take over its signals.
        Sdl()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (Sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return DSERR_NODRIVER;
        SdlAudio = true;
        if (!OpenDevice()) {
            Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
            SdlAudio = false;
            return DSERR_NODRIVER;
        }
        RestReceiver = std::make_unique<QObject>();
        SleepTimer = new QTimer(RestReceiver.get());
        SleepTimer->setSingleShot(true);
        SleepTimer->setInterval(kSleepAfterMs);
        QObject::connect(SleepTimer, &QTimer::timeout, RestReceiver.get(), [this] { Sleep(); });
        // Nothing plays yet: the device starts resting and wakes for the first sound.
        Paused = true;
        SleepTimer->start();
    }
    Opened = true;
    return DS_OK;
}

bool TMixer::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = DeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(WantedPeriod);
    want.callback = &TMixerCallback::Run;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so Render always
    // produces 16-bit stereo at DeviceRate. The device opens paused.
    Device = Sdl()->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Device == 0)
        return false;
    Period = std::clamp<int>(have.samples, 16, kMaxPassFrames);
    return true;
}

void TMixer::Wake() {
    if (!SdlAudio)
        return;
    SleepTimer->stop();
    if (Device == 0 && !OpenDevice())
        return; // the device went away while it slept: the game goes on silently
    if (Paused) {
        Paused = false;
        Sdl()->PauseAudioDevice(Device, 0);
    }
}

void TMixer::RestIfSilent() {
    RestPosted = false;
    if (Device == 0 || Paused) {
        return;
    }
    {
        std::lock_guard lock(Mutex);
        for (const auto& buffer : Buffers) {
            if (buffer->Playing && !buffer->Primary) {
                return;
            }
        }
    }
    // Not under the mutex: pausing waits for a running callback, which takes it.
    Paused = true;
    Sdl()->PauseAudioDevice(Device, 1);
    SleepTimer->start();
}

void TMixer::Sleep() {
    if (Paused && Device != 0) {
        Sdl()->CloseAudioDevice(Device);
        Device = 0;
    }
}

void TMixer::Close() {
    if (Device != 0) {
        // Waits for a running callback to return.
        Sdl()->CloseAudioDevice(Device);
        Device = 0;
    }
    RestReceiver.reset(); // and the sleep timer with it
    SleepTimer = nullptr;
    Paused = false;
    RestPosted = false;
    if (SdlAudio) {
        Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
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
    bool playing = false;
    while (frames > 0) {
        const int pass = std::min(frames, kMaxPassFrames);
        float* const acc = Accumulator.data();
        std::fill(acc, acc + 2 * pass, 0.0f);
        for (const auto& buffer : Buffers) {
            if (buffer->Playing && !buffer->Lost && !buffer->Primary) {
                playing = true;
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
    // Everything has ended: the UI thread is asked to let the device rest. (Pausing from the
    // callback itself would wait for the callback.)
    if (!playing && ClockKind == TClock::Device && !RestPosted.exchange(true)) {
        QMetaObject::invokeMethod(
            RestReceiver.get(), [this] { RestIfSilent(); }, Qt::QueuedConnection);
    }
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
