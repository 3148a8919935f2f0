// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player's tests start from a sound folder of their own, with sound on: the device
// file and the click are there, and every test closes the device again.
#pragma once

#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "sound/soundplayerstate.h"
#include "sound/standardaudio.h"
#include "wavefixture.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// Runs the event loop for `ms` milliseconds.
inline void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings() = TSettings();
        Settings().SoundPath = dir.filePath("Sound") + "/";
        Settings().SoundOff = false;
        Sound("dummy.wav", 0.1);
        Sound("mono/respons1.wav", 0.05);
    }
    void TearDown() override {
        DoneSound();
        UseSimulatedSoundClock(false);
        SetSoundMuted(false);
        for (int g = 0; g < kSoundGroupCount; ++g) {
            SetGroupVolume(static_cast<TSoundGroup>(g), 100);
        }
        SetStandardAudioPlayers(TStandardAudio::DefaultPlayers());
        Settings() = TSettings();
    }
    // A 16-bit stereo file of `seconds` under the sound folder; returns its full path.
    QString Sound(const QString& name, double seconds) {
        const int frames = static_cast<int>(seconds * 22050);
        return wavefixture::Write(dir, "Sound/" + name,
                                  wavefixture::Pcm16(2, 22050, wavefixture::Ramp(frames, 2, 3, 1)));
    }
    QTemporaryDir dir;
};
