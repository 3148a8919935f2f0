// SPDX-License-Identifier: GPL-3.0-or-later
// A buffer that plays a wave file of any length through a circular buffer of three seconds,
// topped up from the file every two seconds by a timer on the UI thread. Looping or once; a
// sound played once ends silently, then the buffer stops, rewinds and reports finished.
#pragma once

#include "sound/secondarydsb.h"

#include <memory>

class QTimer;
class TWaveReadStream;

class TStreamingDSB : public TSecondaryDSB {
  public:
    TStreamingDSB(TDSound& device, std::uint32_t flags, const QString& fileName);
    ~TStreamingDSB() override;

    void Play() override;
    // Stops the timer, stops, rewinds and refills from the start of the file.
    void Stop() override;
    // Stops the timer and the device buffer, and tops the buffer up once.
    void Pause() override;
    void SetPosition(std::uint32_t pos) override;
    std::uint32_t GetPosition() override { return Position; }
    std::uint32_t GetSize() override;

    // True: no timer; the owner calls WriteNextBlockToBuffer itself.
    void SetManualFeed(bool value);
    bool GetManualFeed() const { return ManualFeed; }
    // Writes what the play cursor freed since the last call; returns whether playback finished.
    bool WriteNextBlockToBuffer();
    // One top-up as the timer would do it, outside the timer: a buffer that cannot be fed any
    // more falls silent instead of throwing.
    void Feed();

    bool TimerActive() const;
    bool GetFinished() const { return Finished; }
    std::uint32_t GetBufferSize() const { return BufferSize; }

    // The refill period of the timer.
    static constexpr int kTimerInterval = 2000;

  protected:
    void DoPlay() override;

  private:
    TStreamingDSB(TDSound& device, std::uint32_t flags, std::unique_ptr<TWaveReadStream> wave);
    void CreateTimer();
    void TimerTick();
    // Writes the first three seconds from the current file position.
    void FillBuffer();
    // Fills `count` bytes from the file (repeating it when looping, silence after its end) and
    // returns how many of them are real sound.
    std::uint32_t FillFromFile(void* dest, std::uint32_t count);

    std::uint32_t BufferSize = 0;
    std::uint32_t WriteCursor = 0;
    std::uint32_t Position = 0;
    std::uint32_t DataLeft = 0;
    bool EndReached = false;
    bool Finished = false;
    bool ManualFeed = false;
    // The file turned out shorter than its data chunk says; what it holds plays once.
    bool Corrupt = false;
    std::unique_ptr<QTimer> Timer;
    std::unique_ptr<TWaveReadStream> Wave;
};
