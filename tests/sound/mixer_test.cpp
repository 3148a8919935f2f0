// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer's output, sample by sample: adding, clipping, volume, conversion, resampling, and
// the one-shot play of a static buffer; and the texts of the device's errors.
#include "simdevice.h"
#include "sound/dsounderror.h"
#include "sound/staticdsb.h"
#include "sound/streamingdsb.h"
#include "wavefixture.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace wavefixture;

namespace {

// Both flags are set on every streaming buffer here. DSBCAPS_CTRLVOLUME is what lets SetVolume
// work: a static buffer made with flags 0 fails with DSERR_CONTROLUNAVAIL further down.
constexpr std::uint32_t kStreamFlags = DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME;

class MixerTest : public ::testing::Test {
  protected:
    // Writes one second of 16-bit stereo at 44100 Hz in which every sample equals `value`, so each
    // rendered sample can be checked against one number.
    QString ConstantFile(const QString& name, std::int16_t value) {
        return Write(dir, name, Pcm16(2, 44100, Constant(44100, 2, value)));
    }
    QTemporaryDir dir;
    TSimDevice sim;
};

// The mixer saturates sums instead of wrapping them: 30000 + 30000 = 60000 comes out as 32767, and
// -60000 comes out as -32768.
TEST_F(MixerTest, TwoChannelsAddUpAndTheSumIsClipped) {
    struct Case {
        std::int16_t a, b, sum;
    } cases[] = {
        {1000, 2500, 3500}, {-1200, 200, -1000}, {30000, 30000, 32767}, {-30000, -30000, -32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        // Each round rewrites a.wav and b.wav before opening them. The previous round's buffers
        // were already destroyed at the end of their scope.
        TStreamingDSB one(sim.Device, kStreamFlags, ConstantFile("a.wav", c.a));
        TStreamingDSB two(sim.Device, kStreamFlags, ConstantFile("b.wav", c.b));
        one.Play();
        two.Play();
        // 1000 frames give 2000 interleaved values, and both the left and the right sides must
        // hold the sum.
        const auto out = sim.Render(1000);
        for (std::int16_t s : out)
            ASSERT_EQ(s, c.sum);
    }
}

TEST_F(MixerTest, VolumeIsAnAttenuationInHundredthsOfADecibel) {
    struct Case {
        int volume;
        double expected;
    } cases[] = {{0, 10000}, {-600, 5012}, {-1000, 3162}, {-10000, 1}};
    TStreamingDSB buffer(sim.Device, kStreamFlags, ConstantFile("c.wav", 10000));
    buffer.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // The volume changes while the buffer keeps playing, and the next Render already uses it.
        buffer.SetVolume(c.volume);
        const auto out = sim.Render(100);
        for (std::int16_t s : out)
            ASSERT_NEAR(s, c.expected, 1.0);
    }
    // -600 is "about one half".
    buffer.SetVolume(-600);
    EXPECT_NEAR(sim.Render(1)[0] / 10000.0, 0.5, 0.01);
}

TEST_F(MixerTest, Converts8BitMonoAndResamplesToTheDeviceRate) {
    // 22050 Hz, unsigned 8-bit: frame k is 128 + k, i.e. k * 256 as a 16-bit sample.
    QByteArray bytes;
    for (int k = 0; k < 100; ++k)
        bytes.append(static_cast<char>(128 + k));
    const QString path =
        Write(dir, "m8.wav", Riff({Fmt(1, 22050, 8), Chunk("data", bytes.repeated(100))}));
    TStreamingDSB buffer(sim.Device, kStreamFlags, path);
    buffer.Play();
    const auto out = sim.Render(190);
    for (int i = 0; i < 190; ++i) {
        SCOPED_TRACE(i);
        // Every second device frame lies halfway between two source frames.
        const double expected = (i / 2) * 256 + (i % 2) * 128;
        ASSERT_NEAR(out[2 * i], expected, 0.5);
        ASSERT_EQ(out[2 * i + 1], out[2 * i]); // mono goes to both sides
    }
}

TEST_F(MixerTest, AStaticBufferPlaysOnceAndCanBePlayedAgain) {
    // 100 stereo frames whose left side is 50, 100, 150, … and whose right side is the negation.
    // That is 400 bytes, hence Size.
    const auto click = Ramp(100, 2, 50, 50);
    TStaticDSB response(sim.Device, Write(dir, "click.wav", Pcm16(2, 44100, click)), 0);
    EXPECT_EQ(response.Size, 400u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        response.Play();
        EXPECT_NE(response.GetStatus() & DSBSTATUS_PLAYING, 0u);
        const auto out = sim.Render(300);
        // After the click's 200 values, the remaining 400 are silence: the static buffer stops at
        // its end instead of looping.
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(out[i], i < 200 ? click[i] : 0) << i;
        EXPECT_EQ(response.GetStatus() & DSBSTATUS_PLAYING, 0u);
        // Finishing rewinds to 0, so the second round hears the whole click again.
        EXPECT_EQ(response.GetPosition(), 0u);
    }
}

TEST_F(MixerTest, FailedCallsNameTheMethodTheCallAndTheCode) {
    // Returns the message of the EDSoundError that `action` throws, or an empty string if nothing
    // is thrown. Exceptions of other types pass through.
    const auto message = [](const auto& action) {
        try {
            action();
        } catch (const EDSoundError& e) {
            return e.Message();
        }
        return QString();
    };
    const QString click = Write(dir, "click.wav", Pcm16(1, 44100, Ramp(10, 1)));
    TStaticDSB noVolume(sim.Device, click, 0);
    EXPECT_EQ(message([&] { noVolume.SetVolume(-100); }),
              "Error in TDSBuffer.SetVolume when calling SetVolume() : DSERR_CONTROLUNAVAIL");

    // Six data bytes make one stereo 24-bit frame. The buffer is refused while it is being
    // created.
    const QString deep = Write(dir, "24.wav", Riff({Fmt(2, 44100, 24), Chunk("data", "123456")}));
    EXPECT_EQ(message([&] { TStreamingDSB(sim.Device, kStreamFlags, deep); }),
              "Error in TDSound.CreateSoundBufferIntf when calling CreateSoundBuffer() : "
              "DSERR_BADFORMAT The specified wave format is not supported.");

    EXPECT_EQ(message([] { TDSound(nullptr, 9, TMixer::TClock::Simulated); }),
              "Error in TDSound.SetCoopLevel when calling SetCooperativeLevel() : "
              "DSERR_INVALIDPARAM Invalid parameter passed.");

    try {
        TStreamingDSB buffer(sim.Device, kStreamFlags, click);
        // Volumes are attenuations, so 0 is the loudest value and any positive value is rejected.
        buffer.SetVolume(1);
        FAIL() << "a volume above 0 was accepted";
    } catch (const EDSoundError& e) {
        EXPECT_EQ(e.ErrorCode, DSERR_INVALIDPARAM);
    }
    EXPECT_EQ(DSResultText(DSERR_BUFFERLOST),
              "DSERR_BUFFERLOST Buffer memory lost and must be restored.");
    // A code with no known text falls back to this string.
    EXPECT_EQ(DSResultText(12345), "Unknown error");
}

} // namespace
