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
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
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
    // The game's own volume and the group of what plays on each channel.
    std::array<int, 5> BaseVolume{};
    std::array<TSoundGroup, 5> Group{};
    // The player's choices; they outlive the device.
    std::array<int, kSoundGroupCount> GroupPercent{100, 100, 100};
    bool Muted = false;
    bool SimulatedClock = false;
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

// The volume a buffer is given: the game's own for the sound, lowered by the player's volume
// for its group, or silence while muted.
int HeardVolume(int base, TSoundGroup group) {
    const TPlayerState& s = State();
    if (s.Muted) {
        return DSBVOLUME_MIN;
    }
    const int groupVolume = PercentAttenuation(s.GroupPercent[static_cast<std::size_t>(group)]);
    return std::clamp(base + groupVolume, DSBVOLUME_MIN, DSBVOLUME_MAX);
}

// Gives every buffer the volume it should now be heard at.
void ApplyVolumes() {
    TPlayerState& s = State();
    if (SoundIsOff() || s.StandardAudio || !s.Device)
        return;
    for (int channel = 1; channel <= 4; ++channel) {
        if (s.Channels[channel])
            s.Channels[channel]->SetVolume(HeardVolume(s.BaseVolume[channel], s.Group[channel]));
    }
    if (s.Response)
        s.Response->SetVolume(HeardVolume(0, TSoundGroup::Effects));
}

// The fallback's one voice cannot change its volume: a sound of a silenced group is not played.
bool GroupSilent(TSoundGroup group) {
    const TPlayerState& s = State();
    return s.Muted || s.GroupPercent[static_cast<std::size_t>(group)] == 0;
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
        s.Device = std::make_unique<TDSound>(window, DSSCL_PRIORITY,
                                             s.SimulatedClock ? TMixer::TClock::Simulated
                                                              : TMixer::TClock::Device);
        s.Primary = std::make_unique<TPrimaryDSB>(*s.Device, 0);
        s.Primary->SetFormatFromFile(ResolvePath(folder + QStringLiteral("dummy.wav")));
        s.Response = std::make_unique<TStaticDSB>(
            *s.Device,
            ResolvePath(folder + QStringLiteral("mono\\respons1") + QStringLiteral(".wav")),
            DSBCAPS_CTRLVOLUME);
        s.StandardAudio = false;
        ApplyVolumes();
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
    const TSoundGroup group = SoundGroupOf(path, loop);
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
            s.BaseVolume[channel] = volume;
            s.Group[channel] = group;
            raw->SetVolume(HeardVolume(volume, group));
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
    if (channel == 1 && !GroupSilent(group))
        StandardPlayer().Play(path, loop);
}

void SetChannelVolume(int channel, int volume) {
    TPlayerState& s = State();
    if (SoundIsOff() || s.StandardAudio || !s.Device || !ValidChannel(channel))
        return;
    s.BaseVolume[channel] = volume;
    if (s.Channels[channel])
        s.Channels[channel]->SetVolume(HeardVolume(volume, s.Group[channel]));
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

TSoundGroup SoundGroupOf(const QString& fileName, bool loop) {
    QString path = fileName.toLower();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString folder = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    const QString name = parts.isEmpty() ? QString() : parts.last();
    // The crowd's cheers and boos lie beside the speech; the click is in the mono folder.
    static const QStringList kEffects = {QStringLiteral("horray.wav"), QStringLiteral("boo.wav")};
    if (folder == QLatin1String("mono") || kEffects.contains(name))
        return TSoundGroup::Effects;
    if (folder == QLatin1String("stereo") || loop)
        return TSoundGroup::Music;
    return TSoundGroup::Speech;
}

int PercentAttenuation(int percent) {
    if (percent <= 0)
        return DSBVOLUME_MIN;
    if (percent >= 100)
        return DSBVOLUME_MAX;
    const long hundredths = std::lround(4000.0 * std::log10(percent / 100.0));
    return std::max(DSBVOLUME_MIN, static_cast<int>(hundredths));
}

void SetGroupVolume(TSoundGroup group, int percent) {
    State().GroupPercent[static_cast<std::size_t>(group)] = std::clamp(percent, 0, 100);
    ApplyVolumes();
}

int GroupVolume(TSoundGroup group) {
    return State().GroupPercent[static_cast<std::size_t>(group)];
}

void SetSoundMuted(bool muted) {
    TPlayerState& s = State();
    s.Muted = muted;
    if (muted && s.StandardAudio && s.Standard)
        s.Standard->Stop();
    ApplyVolumes();
}

bool SoundMuted() {
    return State().Muted;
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

void UseSimulatedSoundClock(bool simulated) {
    State().SimulatedClock = simulated;
}
