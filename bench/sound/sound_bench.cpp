// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's two figures: the cost of mixing four streaming stereo channels as a share
// of one core in real time, and the delay from PlayResponse to the click's first sample being
// handed to the audio device.
#include "settings/settings.h"
#include "sound/dsound.h"
#include "sound/mixer.h"
#include "sound/soundplayer.h"
#include "sound/soundplayerstate.h"
#include "sound/staticdsb.h"
#include "sound/streamingdsb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A 16-bit PCM file of a sine tone.
void WriteTone(const QString& path, int channels, int rate, double seconds) {
    const int frames = static_cast<int>(seconds * rate);
    const int align = 2 * channels;
    QByteArray data(frames * align, '\0');
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            qToLittleEndian<std::int16_t>(
                static_cast<std::int16_t>(8000 * std::sin(i * 0.05 * (c + 1))),
                data.data() + i * align + 2 * c);
    QByteArray file("RIFF");
    const auto le32 = [&file](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    const auto le16 = [&file](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    le32(static_cast<std::uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    le32(16);
    le16(1);
    le16(static_cast<std::uint16_t>(channels));
    le32(static_cast<std::uint32_t>(rate));
    le32(static_cast<std::uint32_t>(rate * align));
    le16(static_cast<std::uint16_t>(align));
    le16(16);
    file += "data";
    le32(static_cast<std::uint32_t>(data.size()));
    file += data;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(file);
}

// Four looping stereo channels (two at the device's rate, two resampled from 22050 Hz),
// refilled from disk as the two-second timer would, one device period at a time.
void BM_MixFourStreamingStereoChannels(benchmark::State& state) {
    QTemporaryDir dir;
    TDSound device(nullptr, DSSCL_PRIORITY, TMixer::TClock::Simulated);
    std::vector<std::unique_ptr<TStreamingDSB>> channels;
    for (int i = 0; i < 4; ++i) {
        const QString path = dir.filePath(QStringLiteral("c%1.wav").arg(i));
        WriteTone(path, 2, i < 2 ? 44100 : 22050, 10.0);
        auto buffer =
            std::make_unique<TStreamingDSB>(device, DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME, path);
        buffer->SetManualFeed(true);
        buffer->Loop = true;
        buffer->SetVolume(-1000 * i / 3);
        buffer->Play();
        channels.push_back(std::move(buffer));
    }
    const int period = device.Mixer().PeriodFrames();
    const int periodsPerRefill = 2 * device.Mixer().Rate() / period;
    std::vector<std::int16_t> out(static_cast<std::size_t>(2 * period));
    long periods = 0;
    const Clock::time_point begin = Clock::now();
    const double cpuBegin = ThreadCpuSeconds();
    for (auto _ : state) {
        device.Mixer().Render(out.data(), period);
        benchmark::DoNotOptimize(out.data());
        if (++periods % periodsPerRefill == 0)
            for (auto& c : channels)
                c->WriteNextBlockToBuffer();
    }
    const double cpu = ThreadCpuSeconds() - cpuBegin;
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    const double audioSeconds = static_cast<double>(periods) * period / device.Mixer().Rate();
    // Time spent over the length of the sound made: the share of one core that mixing takes
    // (by this thread's CPU time, and by the clock, which a loaded machine inflates).
    state.counters["core_percent"] = 100.0 * cpu / audioSeconds;
    state.counters["wall_percent"] = 100.0 * wall / audioSeconds;
}
BENCHMARK(BM_MixFourStreamingStereoChannels);

// PlayResponse on the real player with the device SDL opens (the dummy driver on a machine
// without sound): the time until the first period holding the click is handed to the device.
void BM_PlayResponseLatency(benchmark::State& state) {
    QTemporaryDir dir;
    Settings().SoundOff = false;
    Settings().SoundPath = dir.path() + QStringLiteral("/");
    WriteTone(dir.filePath(QStringLiteral("dummy.wav")), 2, 44100, 0.1);
    WriteTone(dir.filePath(QStringLiteral("mono/respons1.wav")), 1, 44100, 0.02);
    InitSound(nullptr);
    if (SoundDevice() == nullptr && qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        // No sound card here: measure on SDL's dummy driver, which also runs in real time.
        DoneSound();
        qputenv("SDL_AUDIODRIVER", "dummy");
        InitSound(nullptr);
    }
    if (SoundDevice() == nullptr) {
        state.SkipWithError("no audio device could be opened");
        return;
    }
    std::atomic<Clock::rep> heard{0};
    SoundDevice()->Mixer().SetRenderObserver([&heard](const std::int16_t* out, int frames) {
        for (int i = 0; i < 2 * frames; ++i)
            if (out[i] != 0) {
                Clock::rep expected = 0;
                heard.compare_exchange_strong(expected, Clock::now().time_since_epoch().count());
                return;
            }
    });
    double worst = 0;
    int rested = 0;
    // Clicks come at any moment of a device period, not just after one ended.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> phase(0, 12000);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        heard = 0;
        const Clock::time_point start = Clock::now();
        PlayResponse();
        while (heard.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const double delay =
            std::chrono::duration<double>(Clock::duration(heard.load()) - start.time_since_epoch())
                .count();
        worst = std::max(worst, delay);
        state.SetIterationTime(delay);
        // Let the click end before the next one, and the device rest again, so every click
        // finds it asleep as a pupil's first click does.
        while ((SoundResponse()->GetStatus() & DSBSTATUS_PLAYING) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // With argument 1 it waits until the device has slept (been closed) instead.
        const TMixer& mixer = SoundDevice()->Mixer();
        const auto ready = [&] { return state.range(0) == 0 ? mixer.Resting() : mixer.Sleeping(); };
        for (int wait = 0; wait < 2 * TMixer::kSleepAfterMs && !ready(); ++wait) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        rested += ready() ? 1 : 0;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    state.SetLabel(driver != nullptr ? driver : "?");
    state.counters["worst_ms"] = worst * 1000;
    state.counters["rested"] = benchmark::Counter(rested, benchmark::Counter::kAvgIterations);
    state.counters["period_ms"] =
        1000.0 * SoundDevice()->Mixer().PeriodFrames() / SoundDevice()->Mixer().Rate();
    SoundDevice()->Mixer().SetRenderObserver(nullptr);
    DoneSound();
}
// Clicks on a resting (paused) device, then on one that slept (was closed) after a silence.
BENCHMARK(BM_PlayResponseLatency)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Iterations(50);
BENCHMARK(BM_PlayResponseLatency)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(1)
    ->Iterations(8);

} // namespace

// A core application, so the device's rest checks posted from the audio thread arrive.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
