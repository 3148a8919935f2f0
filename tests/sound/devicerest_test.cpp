// SPDX-License-Identifier: GPL-3.0-or-later
// Silence costs nothing: the sound device rests while no channel plays, sleeps after a longer
// silence and wakes for every sound. A program of its own: run in one process after the other
// sound tests, which start sox and external players, ThreadSanitizer loses track of the
// mixer's mutex and reports races that are not there. (CTest runs each test alone.)
#include "playerfixture.h"
#include "sound/dsound.h"
#include "sound/mixer.h"
#include "sound/streamingdsb.h"

#include <QElapsedTimer>
#include <atomic>

namespace {

class SoundDeviceRest : public SoundPlayerTest {};

} // namespace

TEST_F(SoundDeviceRest, WhileNothingPlaysAndWakesForEverySound) {
    InitSound(nullptr);
    ASSERT_NE(SoundDevice(), nullptr);
    const TMixer& mixer = SoundDevice()->Mixer();
    const auto restsWithin = [&mixer](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!mixer.Resting() && clock.elapsed() < ms) {
            Spin(10);
        }
        return mixer.Resting();
    };
    EXPECT_TRUE(mixer.Resting()) << "nothing plays at the start";

    // The click ends by itself in the audio thread, which asks the UI thread to rest.
    PlayResponse();
    EXPECT_FALSE(mixer.Resting());
    EXPECT_TRUE(restsWithin(1000));

    // A looping sound keeps the device awake until it is stopped; stopping one of two does not
    // let it rest.
    PlaySound(Sound("loop.wav", 0.2), 2, 0, true, false);
    PlaySound(Sound("other.wav", 0.2), 3, 0, true, false);
    Spin(300);
    EXPECT_FALSE(mixer.Resting());
    StopChannel(3);
    EXPECT_FALSE(mixer.Resting());
    StopChannel(2);
    EXPECT_TRUE(mixer.Resting());

    // A file played once: the streaming channel notices its end on a refill tick.
    PlaySound(Sound("once.wav", 0.1), 1, 0, false, false);
    EXPECT_FALSE(mixer.Resting());
    EXPECT_TRUE(restsWithin(2 * TStreamingDSB::kTimerInterval + 500));

    // Resting long enough, the device is closed, and the next sound opens it again and is
    // heard.
    EXPECT_FALSE(mixer.Sleeping());
    Spin(TMixer::kSleepAfterMs + 200);
    EXPECT_TRUE(mixer.Sleeping());
    std::atomic<int> loud{0};
    SoundDevice()->Mixer().SetRenderObserver([&loud](const std::int16_t* out, int frames) {
        for (int i = 0; i < 2 * frames; ++i)
            if (out[i] != 0)
                ++loud;
    });
    PlayResponse();
    EXPECT_FALSE(mixer.Sleeping());
    EXPECT_FALSE(mixer.Resting());
    EXPECT_TRUE(restsWithin(1000));
    EXPECT_GT(loud.load(), 0);
    SoundDevice()->Mixer().SetRenderObserver(nullptr);
}
