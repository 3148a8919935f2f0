// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound player: four streaming channels and the click on our mixing device, or, once
// the device has failed, one voice through the standard-audio fallback.
#include "sound/soundplayer.h"

#include "platform/paths.h"
#include "settings/settings.h"
#include "sound/dsound.h"
#include "sound/primarydsb.h"
#include "sound/soundplayerstate.h"
#include "sound/standardaudio.h"
#include "sound/staticdsb.h"
#include "sound/streamingdsb.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <array>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// The pause between two top-ups while a sound is awaited, and once after it ended.
constexpr int kWaitPauseMs = 10;

struct TPlayerState {
    // Declared first so that it is destroyed last, after every buffer made on it.
    std::unique_ptr<TDSound> Device;
    std::unique_ptr<TPrimaryDSB> Primary;
    std::array<std::unique_ptr<TStreamingDSB>, 5> Channels; // 1..4 used
    std::unique_ptr<TStaticDSB> Response;
    bool StandardAudio = false;
    std::unique_ptr<TStandardAudio> Standard;
    QStringList Players = TStandardAudio::DefaultPlayers();
};

TPlayerState& State() {
    static TPlayerState state;
    return state;
}

bool SoundIsOff() {
    return Settings().SoundOff;
}

bool ValidChannel(int channel) {
    return channel >= 1 && channel <= 4;
}

TStandardAudio& StandardPlayer() {
    TPlayerState& s = State();
    if (!s.Standard)
        s.Standard = std::make_unique<TStandardAudio>(s.Players);
    return *s.Standard;
}

void FreeDevice() {
    TPlayerState& s = State();
    for (auto& channel : s.Channels)
        channel.reset();
    s.Primary.reset();
    s.Response.reset();
    s.Device.reset();
}

// A pause while a sound is awaited. Nothing of the game runs meanwhile: no timer, no posted
// event and no input is delivered, or a handler that spoke would be re-entered halfway (a
// merchant's next move handled before the table of the last one was cleared). Only the
// windows' pending repaints go through, so what the handler drew before it spoke is seen.
void PauseBriefly(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Tops up every channel but the awaited one, whose timers cannot tick while the wait lasts.
void FeedOtherChannels(const TStreamingDSB* waited) {
    for (auto& channel : State().Channels) {
        if (channel && channel.get() != waited && (channel->GetStatus() & DSBSTATUS_PLAYING) != 0)
            channel->Feed();
    }
}

// Lets the sound on the channel play to its end, feeding it (and the other channels) by hand.
void WaitForEnd(int channel) {
    TPlayerState& s = State();
    TStreamingDSB* const waited = s.Channels[channel].get();
    waited->SetManualFeed(true);
    for (;;) {
        bool finished = true;
        try {
            finished = waited->WriteNextBlockToBuffer();
        } catch (...) {
            // A buffer that can no longer be fed has ended as far as the wait is concerned.
        }
        if (finished)
            break;
        PauseBriefly(kWaitPauseMs);
        FeedOtherChannels(waited);
    }
    s.Channels[channel].reset();
    PauseBriefly(kWaitPauseMs);
}

void ShowDeviceWarning(QWidget* parent) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QMessageBox box(
        QMessageBox::Warning, QApplication::applicationDisplayName(),
        QStringLiteral("Warning! DirectSound failed! The program will use standard audio."),
        QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void InitSound(QWidget* window) {
    if (SoundIsOff())
        return;
    TPlayerState& s = State();
    FreeDevice();
    try {
        const QString& folder = Settings().SoundPath;
        s.Device = std::make_unique<TDSound>(window, DSSCL_PRIORITY);
        s.Primary = std::make_unique<TPrimaryDSB>(*s.Device, 0);
        s.Primary->SetFormatFromFile(ResolvePath(folder + QStringLiteral("dummy.wav")));
        s.Response = std::make_unique<TStaticDSB>(
            *s.Device,
            ResolvePath(folder + QStringLiteral("mono\\respons1") + QStringLiteral(".wav")), 0);
        s.StandardAudio = false;
    } catch (...) {
        // No message at start-up: the game goes on with the standard sound call.
        FreeDevice();
        s.StandardAudio = true;
    }
}

void PlaySound(const QString& fileName, int channel, int volume, bool loop, bool wait) {
    if (SoundIsOff() || !ValidChannel(channel))
        return;
    const QString path = ResolvePath(fileName);
    if (!QFileInfo(path).isFile())
        return;
    TPlayerState& s = State();
    if (!s.StandardAudio) {
        if (!s.Device)
            return;
        if (TStreamingDSB* old = s.Channels[channel].get()) {
            if (wait && !old->Loop && (old->GetStatus() & DSBSTATUS_PLAYING) != 0)
                WaitForEnd(channel);
            s.Channels[channel].reset();
            if (!s.Device || s.StandardAudio)
                return; // the device went away while we waited
        }
        try {
            auto buffer = std::make_unique<TStreamingDSB>(
                *s.Device, DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME, path);
            TStreamingDSB* const raw = buffer.get();
            s.Channels[channel] = std::move(buffer);
            raw->SetVolume(volume);
            raw->Loop = loop;
            // The first fill was written before the buffer knew it loops: write it again, so a
            // short file repeats through the whole buffer.
            if (loop)
                raw->SetPosition(0);
            raw->Play();
            return;
        } catch (...) {
            QWidget* const parent = s.Device->WindowHandle();
            FreeDevice();
            s.StandardAudio = true;
            ShowDeviceWarning(parent);
        }
    }
    if (channel == 1)
        StandardPlayer().Play(path, loop);
}

void SetChannelVolume(int channel, int volume) {
    TPlayerState& s = State();
    if (SoundIsOff() || s.StandardAudio || !s.Device || !ValidChannel(channel))
        return;
    if (s.Channels[channel])
        s.Channels[channel]->SetVolume(volume);
}

void StopChannel(int channel) {
    TPlayerState& s = State();
    if (SoundIsOff() || !ValidChannel(channel))
        return;
    if (s.StandardAudio) {
        if (channel == 1 && s.Standard)
            s.Standard->Stop();
        return;
    }
    if (s.Device && s.Channels[channel])
        s.Channels[channel]->Stop();
}

void StopAllChannels() {
    for (int channel = 1; channel <= 4; ++channel)
        StopChannel(channel);
}

void PlayResponse() {
    TPlayerState& s = State();
    if (SoundIsOff() || s.StandardAudio || !s.Device || !s.Response)
        return;
    s.Response->Play();
}

void DoneSound() {
    FreeDevice();
    State().Standard.reset();
}

TDSound* SoundDevice() {
    return State().Device.get();
}

TStreamingDSB* SoundChannel(int channel) {
    return ValidChannel(channel) ? State().Channels[channel].get() : nullptr;
}

TStaticDSB* SoundResponse() {
    return State().Response.get();
}

bool SoundStandardAudio() {
    return State().StandardAudio;
}

TStandardAudio* SoundStandardPlayer() {
    return State().Standard.get();
}

void SetStandardAudioPlayers(const QStringList& players) {
    TPlayerState& s = State();
    s.Players = players;
    s.Standard.reset();
}
