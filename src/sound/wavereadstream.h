// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a RIFF/WAVE file: its format record, then its sample bytes in portions. The file stays
// open while the object lives, so a long file can be played from disk block by block.
#pragma once

#include "sound/waveformat.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

class TWaveReadStream {
  public:
    // Opens the file and positions on its first sample byte; raises EMMIOError (or EError when
    // the data chunk is missing) and leaves nothing open on failure.
    explicit TWaveReadStream(const QString& fileName);
    TWaveReadStream(const TWaveReadStream&) = delete;
    TWaveReadStream& operator=(const TWaveReadStream&) = delete;

    // Copies up to `count` sample bytes into `dest`; fewer only at the end of the data, 0 after
    // it. A file that ends inside its data chunk raises "Corrupt wave file.".
    std::uint32_t Read(void* dest, std::uint32_t count);
    // Origin 0 (from the start) is what the game uses; 1 (from the current position) and 2
    // (from the end) are offered too. Returns the new position within the sample data.
    std::uint32_t Seek(std::int64_t offset, int origin = 0);
    // The first 18 bytes of the format record.
    void GetFormat(TWaveFormat& fmt) const { fmt = Format; }
    const TWaveFormat& GetFormat() const { return Format; }
    const QByteArray& ExtraBytes() const { return Extra; }
    // Silence for this file's format: 0x80 for 8-bit samples, 0 otherwise.
    void FillSilence(void* dest, std::uint32_t count) const;

    std::uint32_t GetSize() const { return Size; }
    std::uint32_t GetDataStart() const { return DataStart; }
    // Sample bytes not read yet.
    std::uint32_t Remaining() const { return DataLeftToRead; }
    const QString& FileName() const { return Name; }

  private:
    struct TChunk {
        char Id[4] = {};
        std::uint32_t Size = 0;
        std::int64_t DataOffset = 0; // file offset of the chunk's first data byte
    };
    bool ReadChunkHeader(std::int64_t at, TChunk& chunk);
    // Searches the RIFF chunk's subchunks, from the current file position, for `id`.
    bool FindSubchunk(const char* id, TChunk& chunk);

    QString Name;
    QFile Handle;
    TWaveFormat Format;
    QByteArray Extra;
    std::uint32_t Size = 0;
    std::uint32_t DataStart = 0;
    std::uint32_t DataLeftToRead = 0;
    TChunk RiffChunk;
};
