// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound player on SDL's dummy driver (real time, no sound card): the sound switch,
// channels, waiting without freezing, and the fall-back to standard audio.
#include "playerfixture.h"
#include "settings/settings.h"
#include "sound/dsound.h"
#include "sound/mixerbuffer.h"
#include "sound/soundplayer.h"
#include "sound/soundplayerstate.h"
#include "sound/standardaudio.h"
#include "sound/staticdsb.h"
#include "sound/streamingdsb.h"
#include "wavefixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace wavefixture;

namespace {

// Answers every message box that appears and remembers its text.
class TMessageWatcher {
  public:
    TMessageWatcher() {
        Timer.setInterval(20);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->accept();
            }
        });
        Timer.start();
    }
    QStringList Texts;

  private:
    QTimer Timer;
};

// A window that counts its paints.
class TPaintCounter : public QWidget {
  public:
    explicit TPaintCounter(int* paints) : Paints(paints) { resize(40, 30); }

  protected:
    void paintEvent(QPaintEvent*) override { ++*Paints; }

  private:
    int* Paints;
};

TEST_F(SoundPlayerTest, OnlySoundOffInCapitalsKeepsTheDeviceClosed) {
    const struct {
        const char* line;
        bool device;
    } cases[] = {{"SOUND=OFF", false}, {"SOUND=off", true}, {"", false}};
    const QString speech = Sound("z1.wav", 0.2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(dir, kSettingsFileName, QByteArray("[Skorva]\n") + c.line + "\n");
        Settings() = LoadSettings(dir.path());
        InitSound(nullptr);
        EXPECT_EQ(SoundDevice() != nullptr, c.device);
        PlaySound(speech, 1, 0, false, false);
        SetChannelVolume(1, -1000);
        PlayResponse();
        StopAllChannels();
        EXPECT_EQ(SoundChannel(1) != nullptr, c.device);
        EXPECT_FALSE(SoundStandardAudio());
        DoneSound();
    }
}

TEST_F(SoundPlayerTest, ANewSoundReplacesTheChannelsSoundAndAMissingFileIsIgnored) {
    InitSound(nullptr);
    ASSERT_NE(SoundDevice(), nullptr);
    const QString first = Sound("mono/hund.wav", 1.0);
    const QString second = Sound("stereo/bysorl.wav", 1.0);
    PlaySound(first, 4, 0, false, false);
    PlaySound(second, 4, 0, false, false);
    ASSERT_NE(SoundChannel(4), nullptr);
    EXPECT_EQ(SoundChannel(4)->FileName, second);

    PlaySound(dir.filePath("Sound/nowhere.wav"), 4, 0, false, false);
    EXPECT_EQ(SoundChannel(4)->FileName, second);
    // Names from the data files are Windows-style; they are found whatever their case.
    PlaySound(Settings().SoundPath + "MONO\\Hund.wav", 4, 0, false, false);
    EXPECT_EQ(SoundChannel(4)->FileName, first);
    PlaySound(first, 0, 0, false, false);
    PlaySound(first, 5, 0, false, false);

    SetChannelVolume(4, -1500);
    std::int32_t volume = 0;
    SoundChannel(4)->Interface().GetVolume(volume);
    EXPECT_EQ(volume, -1500);
    EXPECT_NE(SoundChannel(4)->GetStatus() & DSBSTATUS_PLAYING, 0u);
    StopChannel(4);
    ASSERT_NE(SoundChannel(4), nullptr); // stopping keeps the buffer on its channel
    EXPECT_EQ(SoundChannel(4)->GetStatus() & DSBSTATUS_PLAYING, 0u);

    PlayResponse();
    EXPECT_NE(SoundResponse()->GetStatus() & DSBSTATUS_PLAYING, 0u);
}

TEST_F(SoundPlayerTest, WaitHearsTheEarlierSoundToItsEndWithNothingButRepaintsRunning) {
    InitSound(nullptr);
    const QString first = Sound("merchant1.wav", 0.4);
    const QString second = Sound("merchant2.wav", 0.3);
    PlaySound(Sound("stereo/bysorl.wav", 0.5), 2, -1000, true, false);
    PlaySound(first, 1, 0, false, false);
    const std::uint32_t ambienceFed = SoundChannel(2)->GetPosition();

    // A timer of the game, a posted event and a pending repaint, all due during the wait.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    int paints = 0;
    TPaintCounter widget(&paints);
    widget.show();
    Spin(30);
    bool posted = false;
    QMetaObject::invokeMethod(
        &ticker, [&] { posted = true; }, Qt::QueuedConnection);
    paints = 0;
    ticks = 0;
    widget.update();

    QElapsedTimer clock;
    clock.start();
    PlaySound(second, 1, 0, false, true);
    const qint64 waited = clock.elapsed();

    EXPECT_GE(waited, 300); // the first line was heard (nearly) to its end
    EXPECT_LT(waited, 2000);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(posted);
    EXPECT_GE(paints, 1);
    // The ambience's timer could not tick, so the wait fed it.
    EXPECT_GT(SoundChannel(2)->GetPosition(), ambienceFed);
    ASSERT_NE(SoundChannel(1), nullptr);
    EXPECT_EQ(SoundChannel(1)->FileName, second);
    EXPECT_NE(SoundChannel(1)->GetStatus() & DSBSTATUS_PLAYING, 0u);
    Spin(50); // afterwards the game goes on where it was
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(posted);

    // A looped sound is cut off: no waiting.
    PlaySound(Sound("stereo/jaktfisk.wav", 0.5), 1, -1000, true, false);
    clock.restart();
    PlaySound(first, 1, 0, false, true);
    EXPECT_LT(clock.elapsed(), 200);
    EXPECT_EQ(SoundChannel(1)->FileName, first);
}

TEST_F(SoundPlayerTest, AFileShorterThanItsDataChunkIsNoDeviceFailure) {
    TMessageWatcher messages;
    InitSound(nullptr);
    QByteArray file = Pcm16(2, 22050, Ramp(100, 2));
    file.chop(200); // the data chunk now claims more than the file holds
    const QString path = Write(dir, "Sound/short.wav", file);
    PlaySound(path, 1, 0, false, false);
    EXPECT_FALSE(SoundStandardAudio());
    ASSERT_NE(SoundChannel(1), nullptr);
    SoundChannel(1)->SetManualFeed(true);
    Spin(100);
    SoundChannel(1)->WriteNextBlockToBuffer();
    EXPECT_TRUE(SoundChannel(1)->WriteNextBlockToBuffer());
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST_F(SoundPlayerTest, ADeviceFailureWarnsOnceThenOneVoicePlaysThroughAnExternalPlayer) {
    // A stand-in for pw-play: it notes its arguments and plays for a tenth of a second.
    const QString log = dir.filePath("player.log");
    const QString fake = Write(
        dir, "fakeplay", QString("#!/bin/sh\necho \"$@\" >> '%1'\nsleep 0.1\n").arg(log).toUtf8());
    QFile(fake).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SetStandardAudioPlayers({dir.filePath("missing-player"), fake});
    TMessageWatcher messages;

    InitSound(nullptr);
    PlaySound(Sound("a1.wav", 1.0), 2, -1000, true, false);
    ASSERT_NE(SoundChannel(2), nullptr);
    // 24-bit samples: the device refuses the buffer.
    const QString deep =
        Write(dir, "Sound/deep.wav", Riff({Fmt(2, 44100, 24), Chunk("data", QByteArray(600, 1))}));
    PlaySound(deep, 1, 0, true, false);

    EXPECT_EQ(messages.Texts,
              QStringList{"Warning! DirectSound failed! The program will use standard audio."});
    EXPECT_TRUE(SoundStandardAudio());
    EXPECT_EQ(SoundDevice(), nullptr);
    EXPECT_EQ(SoundChannel(2), nullptr);
    ASSERT_NE(SoundStandardPlayer(), nullptr);
    EXPECT_EQ(SoundStandardPlayer()->Program(), fake);

    Spin(1000); // the looped sound is started again each time the player ends
    EXPECT_GE(SoundStandardPlayer()->Starts(), 3);
    const int starts = SoundStandardPlayer()->Starts();
    PlaySound(Sound("a2.wav", 0.2), 3, -1000, true, false);
    PlayResponse();
    StopChannel(1);
    EXPECT_FALSE(SoundStandardPlayer()->IsPlaying());
    Spin(300);
    EXPECT_EQ(SoundStandardPlayer()->Starts(), starts); // channel 3 is silent, the loop ended

    PlaySound(deep, 1, 0, false, false);
    EXPECT_EQ(messages.Texts.size(), 1); // the warning comes once
    EXPECT_EQ(SoundStandardPlayer()->Starts(), starts + 1);
    Spin(300);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    // A player ended right after it started may not have noted its line; the last one did.
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.last(), deep.toUtf8());
}

TEST_F(SoundPlayerTest, WithoutAUsableDeviceTheGameGoesOnSilently) {
    TMessageWatcher messages;
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver"); // as on a machine without any audio device
    InitSound(nullptr);
    qputenv("SDL_AUDIODRIVER", driver);
    EXPECT_EQ(SoundDevice(), nullptr);
    EXPECT_TRUE(SoundStandardAudio());
    DoneSound();

    QFile::remove(dir.filePath("Sound/dummy.wav"));
    InitSound(nullptr);
    EXPECT_EQ(SoundDevice(), nullptr);
    EXPECT_TRUE(SoundStandardAudio());

    SetStandardAudioPlayers({dir.filePath("missing-player")}); // no external player either
    PlaySound(Sound("z2.wav", 0.1), 1, 0, true, true);
    PlaySound(Sound("z3.wav", 0.1), 2, 0, true, false);
    SetChannelVolume(2, -1000);
    PlayResponse();
    StopAllChannels();
    EXPECT_TRUE(messages.Texts.isEmpty()); // no message at start-up
}

} // namespace

TEST_F(SoundPlayerTest, EachFileBelongsToTheGroupWhoseVolumeItFollows) {
    const struct {
        const char* file;
        bool loop;
        TSoundGroup group;
    } cases[] = {
        {"/g/Sound/stereo/bysorl.wav", true, TSoundGroup::Music},
        {"/g/Sound/stereo/matsal.wav", false, TSoundGroup::Music},
        {"/g/Sound/a1.wav", true, TSoundGroup::Music},
        {"/g/Sound/MONO/Hund.wav", false, TSoundGroup::Effects},
        {"/g/Sound/mono\\respons1.wav", false, TSoundGroup::Effects},
        {"/g/Sound/Boo.wav", false, TSoundGroup::Effects},
        {"/g/Sound/horray.wav", false, TSoundGroup::Effects},
        {"/g/Sound/z1.wav", false, TSoundGroup::Speech},
        {"/g/Sound/MrktAcc1.wav", false, TSoundGroup::Speech},
        {"/g/Sound/adv/people3.wav", false, TSoundGroup::Speech},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SoundGroupOf(QString::fromUtf8(c.file), c.loop), c.group);
    }
    const struct {
        int percent;
        int attenuation;
    } curve[] = {{100, 0}, {50, -1204}, {10, -4000}, {1, -8000}, {0, -10000}, {-3, -10000}};
    for (const auto& c : curve) {
        EXPECT_EQ(PercentAttenuation(c.percent), c.attenuation) << c.percent;
    }
}

// The player's volumes and mute in the mixer's output: speech (8000), ambience the game plays
// ten decibels down (4000) and an effect (2000), each a constant, sum to one sample value.
TEST_F(SoundPlayerTest, ThePlayersVolumesAndMuteChangeWhatPlaysNowWithoutRestartingIt) {
    UseSimulatedSoundClock(true);
    InitSound(nullptr);
    ASSERT_NE(SoundDevice(), nullptr);
    const auto constant = [this](const QString& name, std::int16_t value) {
        return Write(dir, "Sound/" + name, Pcm16(2, 44100, Constant(44100, 2, value)));
    };
    PlaySound(constant("z1.wav", 8000), 1, 0, false, false);
    PlaySound(constant("stereo/bysorl.wav", 4000), 2, -1000, true, false);
    PlaySound(constant("mono/hund.wav", 2000), 4, 0, false, false);
    TStreamingDSB* const speech = SoundChannel(1);
    const auto sample = [] {
        std::vector<std::int16_t> out(2 * 64);
        SoundDevice()->Mixer().Render(out.data(), 64);
        EXPECT_EQ(out.front(), out.back());
        return out.back();
    };
    const struct {
        int music, speech, effects;
        bool muted;
        int expected;
    } cases[] = {
        {100, 100, 100, false, 11265}, // 8000 + 4000 × 0.316 + 2000
        {100, 50, 100, false, 5265},   // speech at a quarter
        {0, 100, 100, false, 10000},   // no ambience
        {100, 100, 10, false, 9285},   // the effect 40 dB down
        {100, 100, 100, true, 0},      // muted
        {100, 100, 100, false, 11265}, // unmuted: as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SetGroupVolume(TSoundGroup::Music, c.music);
        SetGroupVolume(TSoundGroup::Speech, c.speech);
        SetGroupVolume(TSoundGroup::Effects, c.effects);
        SetSoundMuted(c.muted);
        EXPECT_NEAR(sample(), c.expected, 2);
    }
    // The same buffers played on: nothing was restarted.
    EXPECT_EQ(SoundChannel(1), speech);
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    speech->Interface().GetCurrentPosition(play, write);
    EXPECT_EQ(play, 6u * 64 * 4); // six renders of 64 frames of 4 bytes, never rewound
    EXPECT_NE(speech->GetStatus() & DSBSTATUS_PLAYING, 0u);

    // The game's own volume for a channel stays under the player's: ambience at full for the
    // game and at 50 % for the player is a quarter.
    SetGroupVolume(TSoundGroup::Music, 50);
    SetChannelVolume(2, 0);
    StopChannel(1);
    StopChannel(4);
    EXPECT_NEAR(sample(), 1000, 2);
    // Muted, a sound that starts later is silent too, and the click with it.
    SetSoundMuted(true);
    PlaySound(Settings().SoundPath + "z1.wav", 1, 0, false, false);
    EXPECT_EQ(sample(), 0);
    std::int32_t click = 0;
    SoundResponse()->Interface().GetVolume(click);
    EXPECT_EQ(click, DSBVOLUME_MIN);
}
