// SPDX-License-Identifier: GPL-3.0-or-later
// The RIFF/WAVE reader. Chunks are searched from the first subchunk of the RIFF chunk, so the
// "fmt " and "data" chunks may come in any order and with other chunks between them.
#include "sound/wavereadstream.h"

#include "sound/mmioerror.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian decoding: bytes are combined low byte first, whatever the host's byte order.
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

TWaveReadStream::TWaveReadStream(const QString& fileName) : Name(fileName), Handle(fileName) {
    if (!Handle.open(QIODevice::ReadOnly))
        throw EMMIOError(QStringLiteral("Cannot open: ") + fileName);
    // The QFile closes itself if a step below raises.
    if (!ReadChunkHeader(0, RiffChunk))
        throw EMMIOError(QStringLiteral("Cannot find chunk."));
    char formType[4] = {};
    if (std::memcmp(RiffChunk.Id, "RIFF", 4) != 0 || Handle.read(formType, 4) != 4 ||
        std::memcmp(formType, "WAVE", 4) != 0)
        throw EMMIOError(QStringLiteral("Not a wavefile: ") + fileName);

    // Subchunks begin after the form type, four bytes into the RIFF chunk's data.
    const std::int64_t firstSubchunk = RiffChunk.DataOffset + 4;
    TChunk fmtChunk;
    if (!Handle.seek(firstSubchunk) || !FindSubchunk("fmt ", fmtChunk))
        throw EMMIOError(QStringLiteral("Cannot find chunk."));
    // The fmt chunk must hold at least the 16 bytes of the PCM record read below.
    if (fmtChunk.Size < 16)
        throw EMMIOError(QStringLiteral("Not a wavefile: "));
    unsigned char rec[16];
    if (Handle.read(reinterpret_cast<char*>(rec), 16) != 16)
        throw EMMIOError(QStringLiteral("Cannot read."));
    Format.FormatTag = Le16(rec);
    Format.Channels = Le16(rec + 2);
    Format.SamplesPerSec = Le32(rec + 4);
    Format.AvgBytesPerSec = Le32(rec + 8);
    Format.BlockAlign = Le16(rec + 12);
    Format.BitsPerSample = Le16(rec + 14);
    Format.ExtraSize = 0;
    // For tags other than PCM a two-byte extra size and that many bytes follow. For PCM, ExtraSize
    // stays 0 and any such bytes are skipped by the ascend below.
    if (Format.FormatTag != kWaveFormatPcm) {
        unsigned char extra[2];
        if (Handle.read(reinterpret_cast<char*>(extra), 2) != 2)
            throw EMMIOError(QStringLiteral("Cannot read."));
        Format.ExtraSize = Le16(extra);
        Extra = Handle.read(Format.ExtraSize);
        if (Extra.size() != Format.ExtraSize)
            throw EMMIOError(QStringLiteral("Not a wavefile: "));
    }
    // Ascend: past the fmt chunk and its pad byte.
    if (!Handle.seek(fmtChunk.DataOffset + fmtChunk.Size + (fmtChunk.Size & 1)))
        throw EMMIOError(QStringLiteral("Cannot ascend from format chunk."));

    // The data search starts again from the first subchunk, so data may come before fmt.
    if (!Handle.seek(firstSubchunk))
        throw EMMIOError(QStringLiteral("Cannot Seek."));
    TChunk dataChunk;
    if (!FindSubchunk("data", dataChunk))
        throw EError(QStringLiteral("Cannot find chunk."));
    // Example: a file with only a 16-byte fmt chunk has the RIFF header (12 bytes), the fmt chunk
    // (8 + 16) and the data header at offset 36, so DataStart is 44.
    DataStart = static_cast<std::uint32_t>(dataChunk.DataOffset);
    Size = dataChunk.Size;
    DataLeftToRead = Size;
}

bool TWaveReadStream::ReadChunkHeader(std::int64_t at, TChunk& chunk) {
    unsigned char header[8];
    if (!Handle.seek(at) || Handle.read(reinterpret_cast<char*>(header), 8) != 8)
        return false;
    std::memcpy(chunk.Id, header, 4);
    chunk.Size = Le32(header + 4);
    chunk.DataOffset = at + 8;
    return true;
}

bool TWaveReadStream::FindSubchunk(const char* id, TChunk& chunk) {
    // The RIFF chunk's end; a subchunk header is read only when all 8 of its bytes fit before it.
    const std::int64_t end = RiffChunk.DataOffset + RiffChunk.Size;
    std::int64_t at = Handle.pos();
    while (at + 8 <= end) {
        if (!ReadChunkHeader(at, chunk))
            return false;
        if (std::memcmp(chunk.Id, id, 4) == 0)
            return true;
        // Chunk data is padded to an even length.
        at = chunk.DataOffset + chunk.Size + (chunk.Size & 1);
    }
    return false;
}

std::uint32_t TWaveReadStream::Read(void* dest, std::uint32_t count) {
    // The counter drops before reading. On a failed or short read it is set to 0, so every later
    // Read returns 0.
    const std::uint32_t n = std::min(count, DataLeftToRead);
    DataLeftToRead -= n;
    if (n == 0)
        return 0;
    const qint64 got = Handle.read(static_cast<char*>(dest), n);
    if (got < 0) {
        DataLeftToRead = 0;
        throw EError(QStringLiteral("Error advancing then wave file buffer."));
    }
    if (static_cast<std::uint32_t>(got) < n) {
        // The data chunk claims more bytes than the file holds.
        DataLeftToRead = 0;
        throw EError(QStringLiteral("Corrupt wave file."));
    }
    return n;
}

std::uint32_t TWaveReadStream::Seek(std::int64_t offset, int origin) {
    std::int64_t target = offset;
    // Origin 1 is relative to the bytes already read. The target is then clamped into the data.
    // Example: Seek(5000) on 4000 data bytes lands at 4000 with nothing left to read; Seek(-10)
    // lands at 0.
    if (origin == 1)
        target = static_cast<std::int64_t>(Size - DataLeftToRead) + offset;
    else if (origin == 2)
        target = static_cast<std::int64_t>(Size) + offset;
    target = std::clamp<std::int64_t>(target, 0, Size);
    if (!Handle.seek(DataStart + target))
        throw EMMIOError(QStringLiteral("Cannot Seek."));
    DataLeftToRead = Size - static_cast<std::uint32_t>(target);
    return static_cast<std::uint32_t>(target);
}

void TWaveReadStream::FillSilence(void* dest, std::uint32_t count) const {
    // 8-bit PCM samples are unsigned with 0x80 as their midpoint; wider samples are signed, so
    // zero is silence.
    std::memset(dest, Format.BitsPerSample == 8 ? 0x80 : 0, count);
}
