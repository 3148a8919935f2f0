// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/streamingdsb.h"

#include "sound/dsounderror.h"
#include "sound/mixerbuffer.h"
#include "sound/wavereadstream.h"

#include <QTimer>

namespace {

// Three seconds of the file's sound, in whole frames.
std::uint32_t StreamBytes(const TWaveReadStream& wave) {
    const TWaveFormat& f = wave.GetFormat();
    const std::uint64_t bytes = 3ULL * f.AvgBytesPerSec;
    const std::uint32_t align = f.BlockAlign > 0 ? f.BlockAlign : 1;
    // Example: 44100 Hz 16-bit stereo gives AvgBytesPerSec 176400, so three seconds are 529200
    // bytes; with BlockAlign 4 that stays 529200. Rounding down to whole frames keeps a frame from
    // being split at the wrap. A BlockAlign of 0 is treated as 1 so the division cannot fail.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0x0FFFFFFF) / align * align);
}

TDSBufferDesc StreamDesc(const TWaveReadStream& wave, std::uint32_t flags) {
    TDSBufferDesc desc;
    desc.Flags = flags;
    desc.BufferBytes = StreamBytes(wave);
    desc.Format = &wave.GetFormat();
    return desc;
}

void FillRegionWithSilence(const TWaveReadStream& wave, const TSecondaryDSB::TRegion& region) {
    wave.FillSilence(region.Part1, region.Len1);
    if (region.Part2 != nullptr)
        wave.FillSilence(region.Part2, region.Len2);
}

} // namespace

TStreamingDSB::TStreamingDSB(TDSound& device, std::uint32_t flags, const QString& fileName)
    : TStreamingDSB(device, flags, std::make_unique<TWaveReadStream>(fileName)) {
}

TStreamingDSB::TStreamingDSB(TDSound& device, std::uint32_t flags,
                             std::unique_ptr<TWaveReadStream> wave)
    : TSecondaryDSB(device, wave->FileName(), StreamDesc(*wave, flags)),
      BufferSize(StreamBytes(*wave)), Wave(std::move(wave)) {
    // The timer is made here but only started by Play.
    CreateTimer();
    FillBuffer();
}

TStreamingDSB::~TStreamingDSB() = default;

void TStreamingDSB::CreateTimer() {
    Timer = std::make_unique<QTimer>();
    Timer->setInterval(kTimerInterval);
    QObject::connect(Timer.get(), &QTimer::timeout, Timer.get(), [this] { TimerTick(); });
}

bool TStreamingDSB::TimerActive() const {
    return Timer && Timer->isActive();
}

void TStreamingDSB::SetManualFeed(bool value) {
    if (value == ManualFeed)
        return;
    ManualFeed = value;
    // Manual feed destroys the timer so that only the owner feeds; turning it off again makes a
    // new, stopped timer.
    if (value)
        Timer.reset();
    else
        CreateTimer();
}

void TStreamingDSB::TimerTick() {
    // Stopped during the feed and restarted afterwards only while playback has not finished, so a
    // finished buffer gets no further ticks.
    Timer->stop();
    Feed();
    if (!Finished && Timer)
        Timer->start();
}

void TStreamingDSB::Feed() {
    try {
        WriteNextBlockToBuffer();
    } catch (...) {
        // Called from the event loop, where nothing may be thrown: a buffer that cannot be fed
        // any more falls silent instead of stopping the game.
        Finished = true;
        try {
            TDSBuffer::Stop();
        } catch (...) {
        }
    }
}

std::uint32_t TStreamingDSB::FillFromFile(void* dest, std::uint32_t count) {
    auto* bytes = static_cast<std::uint8_t*>(dest);
    std::uint32_t done = 0;
    // Reads until `count` is filled. When the file runs out and the sound loops, it rewinds and
    // goes on. A corrupt or empty file does not rewind, since it would never fill the block.
    // Otherwise the rest becomes silence and EndReached is set. Only the real bytes are counted in
    // the return value.
    while (done < count) {
        std::uint32_t n = 0;
        if (!Corrupt) {
            try {
                n = Wave->Read(bytes + done, count - done);
            } catch (const EError&) {
                // "Corrupt wave file.": the sound ends here, the part read is not trusted.
                Corrupt = true;
            }
        }
        done += n;
        if (done == count)
            break;
        if (Loop && !Corrupt && Wave->GetSize() > 0) {
            Wave->Seek(0);
            continue;
        }
        Wave->FillSilence(bytes + done, count - done);
        EndReached = true;
        break;
    }
    return done;
}

void TStreamingDSB::FillBuffer() {
    WriteCursor = 0;
    Position = 0;
    EndReached = false;
    DataLeft = 0;
    const TRegion region = Lock(0, BufferSize);
    const std::uint32_t real = FillFromFile(region.Part1, region.Len1);
    // When the whole file fits in the first fill, DataLeft is the real sound before the silence.
    if (EndReached)
        DataLeft = real;
    Unlock(region);
}

bool TStreamingDSB::WriteNextBlockToBuffer() {
    bool restart = false;
    // A lost buffer is restored and rewritten in full from offset 0, then played again at the end
    // of this call.
    if ((GetStatus() & DSBSTATUS_BUFFERLOST) != 0) {
        Restore();
        WriteCursor = 0;
        restart = true;
    }
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    GetCurrentPosition(play, write);
    if (WriteCursor == play && !restart)
        return Finished; // nothing played since the last call
    // Stops only once the file has ended and every real byte written has been played past.
    if (EndReached && DataLeft == 0) {
        Stop();
        Finished = true;
        return true;
    }
    // After a restore the whole buffer is written again from offset 0.
    const std::uint32_t free = restart              ? BufferSize
                               : WriteCursor > play ? BufferSize - WriteCursor + play
                                                    : play - WriteCursor;
    // Example: BufferSize 529200, WriteCursor 400000, play 100000 gives free = 529200 - 400000 +
    // 100000 = 229200.
    Position += free;

    const TRegion region = Lock(WriteCursor, free);
    if (EndReached) {
        // Only silence follows the end; each call takes the freed bytes off DataLeft. Example:
        // DataLeft 150000 with free 229200 gives 0, so the next call stops.
        DataLeft = DataLeft > free ? DataLeft - free : 0;
        FillRegionWithSilence(*Wave, region);
    } else {
        // The bytes written but not played yet. In the example above, ahead = 400000 - 100000 =
        // 300000, which is BufferSize minus free.
        const std::uint32_t ahead = restart               ? 0
                                    : WriteCursor >= play ? WriteCursor - play
                                                          : WriteCursor + BufferSize - play;
        std::uint32_t real = 0;
        for (const auto& [part, len] :
             {std::pair{region.Part1, region.Len1}, std::pair{region.Part2, region.Len2}}) {
            if (len == 0)
                continue;
            if (Finished)
                Wave->FillSilence(part, len);
            else
                real += FillFromFile(part, len);
        }
        // The real sound still to be heard: what was ahead of the play cursor plus what this
        // block wrote before the file ended.
        if (EndReached)
            DataLeft = ahead + real;
    }
    Unlock(region);

    WriteCursor += free;
    // Wraps the cursor: 400000 + 229200 = 629200 becomes 100000, the play cursor seen in this
    // call.
    if (WriteCursor >= BufferSize)
        WriteCursor -= BufferSize;
    if (restart)
        DSCheck(Intf->Play(true), "TDSBStreaming.WriteNextBlockToBuffer", "Play()");
    return Finished;
}

void TStreamingDSB::Play() {
    // Finished is cleared before playing so a buffer that ended earlier can be fed again.
    Finished = false;
    DoPlay();
    if (Timer)
        Timer->start();
}

void TStreamingDSB::DoPlay() {
    // Always looping: Loop only decides what is written into the circular buffer.
    PlayIntf(true, "TSecondaryDSB.Play");
}

void TStreamingDSB::Stop() {
    if (Timer)
        Timer->stop();
    TSecondaryDSB::Stop();
}

void TStreamingDSB::Pause() {
    if (Timer)
        Timer->stop();
    // Stops only the device buffer, without the rewind that TSecondaryDSB::Stop does, so a later
    // Play resumes where it paused.
    TDSBuffer::Stop();
    WriteNextBlockToBuffer();
}

void TStreamingDSB::SetPosition(std::uint32_t pos) {
    // A seek gives a corrupt file another chance to be read from the new position.
    Corrupt = false;
    // While playing, only the file moves: what is already in the buffer is still heard before the
    // new position. When stopped, the device buffer is rewound and refilled from the new position.
    if ((GetStatus() & DSBSTATUS_PLAYING) != 0) {
        const bool wasActive = TimerActive();
        if (wasActive)
            Timer->stop();
        Wave->Seek(pos);
        EndReached = false;
        if (wasActive)
            Timer->start();
    } else {
        Wave->Seek(pos);
        SetCurrentPosition(0);
        FillBuffer();
    }
    // Reports the offset asked for, not the value Seek clamped it to.
    Position = pos;
}

std::uint32_t TStreamingDSB::GetSize() {
    return Wave->GetSize();
}
