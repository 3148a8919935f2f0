// SPDX-License-Identifier: GPL-3.0-or-later
// The streaming buffer on the simulated clock: the test plays the device for a while, then does
// what the two-second timer does, and compares what was heard with the file.
#include "simdevice.h"
#include "sound/streamingdsb.h"
#include "wavefixture.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace wavefixture;

namespace {

constexpr std::uint32_t kStreamFlags = DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME;

class StreamingDSBTest : public ::testing::Test {
  protected:
    // A mono 44100 Hz file whose frame i holds `Value(i)`, so the output shows where it came from.
    QString RampFile(const QString& name, int frames) {
        return Write(dir, name, Pcm16(1, 44100, Ramp(frames, 1)));
    }
    static std::int16_t Value(int i) { return static_cast<std::int16_t>(i % 30000); }
    std::unique_ptr<TStreamingDSB> Stream(const QString& path, bool loop) {
        auto buffer = std::make_unique<TStreamingDSB>(sim.Device, kStreamFlags, path);
        buffer->SetManualFeed(true);
        buffer->Loop = loop;
        buffer->SetPosition(0); // refill, now knowing whether it loops
        return buffer;
    }
    // Plays `seconds` and appends the left channel to `heard`.
    void Hear(double seconds, std::vector<std::int16_t>& heard) {
        const auto out = sim.Render(TSimDevice::Frames(seconds));
        for (std::size_t i = 0; i < out.size(); i += 2)
            heard.push_back(out[i]);
    }
    QTemporaryDir dir;
    TSimDevice sim;
};

TEST_F(StreamingDSBTest, AShortLoopingFileFillsTheBufferByRepetition) {
    const int len = TSimDevice::Frames(0.5);
    auto buffer = Stream(RampFile("loop.wav", len), true);
    buffer->Play();
    std::vector<std::int16_t> heard;
    for (int tick = 0; tick < 3; ++tick) {
        Hear(2.0, heard);
        EXPECT_FALSE(buffer->WriteNextBlockToBuffer());
    }
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(TSimDevice::Frames(6.0)));
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], Value(static_cast<int>(i) % len)) << i;
    EXPECT_NE(buffer->GetStatus() & DSBSTATUS_PLAYING, 0u);
}

TEST_F(StreamingDSBTest, AShortFileIsHeardOnceThenTheBufferStopsRewindsAndFinishes) {
    const int len = TSimDevice::Frames(0.5);
    auto buffer = Stream(RampFile("once.wav", len), false);
    buffer->Play();
    std::vector<std::int16_t> heard;
    Hear(2.0, heard);
    EXPECT_FALSE(buffer->WriteNextBlockToBuffer());
    Hear(2.0, heard);
    EXPECT_TRUE(buffer->WriteNextBlockToBuffer()); // the real sound was counted down
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], i < static_cast<std::size_t>(len) ? Value(static_cast<int>(i)) : 0)
            << i;
    EXPECT_TRUE(buffer->GetFinished());
    EXPECT_EQ(buffer->GetStatus() & DSBSTATUS_PLAYING, 0u);
    EXPECT_EQ(buffer->GetPosition(), 0u);
    EXPECT_TRUE(buffer->WriteNextBlockToBuffer());
    for (std::int16_t s : sim.Render(1000))
        ASSERT_EQ(s, 0);

    // Rewound and refilled: playing again starts from the beginning.
    buffer->Play();
    heard.clear();
    Hear(0.1, heard);
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], Value(static_cast<int>(i)));
}

TEST_F(StreamingDSBTest, ARefillWritesOnlyTheSpaceFreedSinceTheLastOne) {
    auto buffer = Stream(RampFile("long.wav", TSimDevice::Frames(12.0)), false);
    buffer->Play();
    std::vector<std::int16_t> heard;
    std::uint32_t played = 0;
    for (double seconds : {0.7, 1.9, 0.01, 2.0, 1.3, 2.5}) {
        Hear(seconds, heard);
        played += 2 * static_cast<std::uint32_t>(TSimDevice::Frames(seconds));
        EXPECT_FALSE(buffer->WriteNextBlockToBuffer());
        EXPECT_EQ(buffer->GetPosition(), played);
    }
    // The play cursor has not moved: nothing changes.
    EXPECT_FALSE(buffer->WriteNextBlockToBuffer());
    EXPECT_EQ(buffer->GetPosition(), played);
    Hear(2.9, heard); // the whole buffer ahead of the cursor, written across the refills
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], Value(static_cast<int>(i))) << i;
}

TEST_F(StreamingDSBTest, ALostBufferIsRestoredRewrittenFromOffsetZeroAndRestarted) {
    auto buffer = Stream(RampFile("lost.wav", TSimDevice::Frames(10.0)), false);
    buffer->Play();
    sim.Render(TSimDevice::Frames(1.0));
    sim.Device.Mixer().LoseBuffers();
    EXPECT_EQ(buffer->GetStatus(), DSBSTATUS_BUFFERLOST);
    for (std::int16_t s : sim.Render(100))
        ASSERT_EQ(s, 0);

    EXPECT_FALSE(buffer->WriteNextBlockToBuffer());
    EXPECT_EQ(buffer->GetStatus() & (DSBSTATUS_PLAYING | DSBSTATUS_BUFFERLOST), DSBSTATUS_PLAYING);
    std::uint32_t play = 1;
    std::uint32_t write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);
    // The first fill took three seconds of the file; the rewrite goes on from there.
    std::vector<std::int16_t> heard;
    Hear(3.0, heard);
    const int resume = TSimDevice::Frames(3.0);
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], Value(resume + static_cast<int>(i))) << i;
}

TEST_F(StreamingDSBTest, AFileShorterThanItsDataChunkEndsSilently) {
    // The data chunk claims three seconds but the file holds a fifth of one.
    const QByteArray samples = Samples16(Ramp(TSimDevice::Frames(0.2), 1, 1, 1));
    QByteArray claim(4, '\0');
    qToLittleEndian<std::uint32_t>(2 * 3 * 44100, claim.data());
    const QString path =
        Write(dir, "short.wav", Riff({Fmt(1, 44100, 16), QByteArray("data") + claim + samples}));
    auto buffer = Stream(path, true);
    buffer->Play();
    for (std::int16_t s : sim.Render(TSimDevice::Frames(2.0)))
        ASSERT_EQ(s, 0); // never garbage
    EXPECT_TRUE(buffer->WriteNextBlockToBuffer());
    EXPECT_EQ(buffer->GetStatus() & DSBSTATUS_PLAYING, 0u);
}

TEST_F(StreamingDSBTest, TheTimerRunsWhilePlayingAndPauseKeepsThePlace) {
    TStreamingDSB buffer(sim.Device, kStreamFlags, RampFile("t.wav", TSimDevice::Frames(5.0)));
    EXPECT_FALSE(buffer.TimerActive());
    buffer.Play();
    EXPECT_TRUE(buffer.TimerActive());
    sim.Render(TSimDevice::Frames(1.0));
    buffer.Pause();
    EXPECT_FALSE(buffer.TimerActive());
    EXPECT_EQ(buffer.GetPosition(), 2u * TSimDevice::Frames(1.0));
    buffer.Stop();
    EXPECT_EQ(buffer.GetPosition(), 0u);
    buffer.SetManualFeed(true);
    buffer.Play();
    EXPECT_FALSE(buffer.TimerActive());
}

} // namespace
