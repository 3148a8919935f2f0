// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/villagestream.h"

#include "platform/codepage.h"
#include "platform/extended.h"
#include "village/humaninfo.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

// User-facing error texts carried by EVillageFileError: damaged data, a wrong header, and a failed
// open or write.
const QString kFileDamaged = QStringLiteral("Det er feil eller skade på filen");
const QString kWrongFileFormat = QStringLiteral("Feil filformat");
const QString kWriteFailed = QStringLiteral("Kan ikke åpne filen");

namespace {

// Every save file begins with this tag, which WriteString writes as a NUL-terminated string and
// ReadHeader compares.
const QByteArray kHeader = QByteArrayLiteral("Village");

// Builds the value from the last byte down with unsigned shifts: bytes {0x34, 0x12} give 0x1234
// for a uint16_t, whatever the host's byte order.
template <typename T> T FromLittleEndian(const unsigned char* b) {
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        v = static_cast<U>((v << 8) | b[i]);
    }
    return static_cast<T>(v);
}

// Stores the lowest byte first; shifting an unsigned copy keeps the right shifts of negative int32
// values well defined.
template <typename T> void ToLittleEndian(T value, unsigned char* b) {
    using U = std::make_unsigned_t<T>;
    auto v = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        b[i] = static_cast<unsigned char>(v & 0xFF);
        v = static_cast<U>(v >> 8);
    }
}

} // namespace

// For Create the data go to a QSaveFile, so the target file changes only when Commit succeeds; for
// reading, the QFile is owned here. Either way Init handles the header before the constructor
// returns.
TVillageStream::TVillageStream(const QString& fileName, TMode mode) {
    if (mode == TMode::Create) {
        saveFile_ = std::make_unique<QSaveFile>(fileName);
        if (!saveFile_->open(QIODevice::WriteOnly)) {
            throw EFileOpenError(QStringLiteral("Kan ikke opprette filen %1").arg(fileName));
        }
        device_ = saveFile_.get();
    } else {
        auto file = std::make_unique<QFile>(fileName);
        if (!file->open(QIODevice::ReadOnly)) {
            throw EFileOpenError(QStringLiteral("Kan ikke åpne filen %1").arg(fileName));
        }
        ownedDevice_ = std::move(file);
        device_ = ownedDevice_.get();
    }
    Init(mode);
}

// The stream only points at device, so the caller must keep it open and alive for the stream's
// lifetime; Commit does nothing for such a stream.
TVillageStream::TVillageStream(QIODevice& device, TMode mode) : device_(&device) {
    Init(mode);
}

TVillageStream::~TVillageStream() = default;

void TVillageStream::Init(TMode mode) {
    if (mode == TMode::Create) {
        WriteHeader();
    } else {
        ReadHeader();
    }
}

// Only a stream created from a file name has a QSaveFile; if the commit fails it throws, and the
// old file stays in place.
void TVillageStream::Commit() {
    if (saveFile_ && !saveFile_->commit()) {
        throw EVillageFileError(kWriteFailed);
    }
}

void TVillageStream::WriteHeader() {
    WriteString(QString::fromLatin1(kHeader));
}

void TVillageStream::ReadHeader() {
    QString header;
    try {
        // Any read error inside the header is reported as a wrong format, not as damage.
        header = ReadString();
    } catch (const EVillageFileError&) {
        throw EVillageFileError(kWrongFileFormat);
    }
    if (header != QString::fromLatin1(kHeader)) {
        throw EVillageFileError(kWrongFileFormat);
    }
}

// A short read, including end of file, throws kFileDamaged, so each fixed-size field either
// arrives whole or loading stops.
void TVillageStream::ReadExact(char* data, qint64 size) {
    if (device_->read(data, size) != size) {
        throw EVillageFileError(kFileDamaged);
    }
}

void TVillageStream::WriteExact(const char* data, qint64 size) {
    if (device_->write(data, size) != size) {
        throw EVillageFileError(kWriteFailed);
    }
}

std::uint16_t TVillageStream::ReadWord() {
    unsigned char b[2];
    ReadExact(reinterpret_cast<char*>(b), 2);
    return FromLittleEndian<std::uint16_t>(b);
}

void TVillageStream::WriteWord(std::uint16_t value) {
    unsigned char b[2];
    ToLittleEndian(value, b);
    WriteExact(reinterpret_cast<const char*>(b), 2);
}

std::int32_t TVillageStream::ReadLong() {
    unsigned char b[4];
    ReadExact(reinterpret_cast<char*>(b), 4);
    return FromLittleEndian<std::int32_t>(b);
}

void TVillageStream::WriteLong(std::int32_t value) {
    unsigned char b[4];
    ToLittleEndian(value, b);
    WriteExact(reinterpret_cast<const char*>(b), 4);
}

// The four little-endian bytes are rebuilt as an integer and copied bitwise into the float, so an
// infinite or NaN pattern comes through unchanged for the caller to check.
float TVillageStream::ReadSingle() {
    unsigned char b[4];
    ReadExact(reinterpret_cast<char*>(b), 4);
    const auto bits = FromLittleEndian<std::uint32_t>(b);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TVillageStream::WriteSingle(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char b[4];
    ToLittleEndian(bits, b);
    WriteExact(reinterpret_cast<const char*>(b), 4);
}

// Each value takes ten bytes, converted by BytesToExtended; TExtendedBytes must hold at least
// these ten.
long double TVillageStream::ReadExtended() {
    TExtendedBytes b{};
    ReadExact(reinterpret_cast<char*>(b.data()), 10);
    return BytesToExtended(b);
}

void TVillageStream::WriteExtended(long double value) {
    const TExtendedBytes b = ExtendedToBytes(value);
    WriteExact(reinterpret_cast<const char*>(b.data()), 10);
}

std::uint8_t TVillageStream::ReadByte() {
    char c = 0;
    ReadExact(&c, 1);
    return static_cast<std::uint8_t>(c);
}

void TVillageStream::WriteByte(std::uint8_t value) {
    const char c = static_cast<char>(value);
    WriteExact(&c, 1);
}

TSeason TVillageStream::ReadSeason() {
    const std::uint8_t v = ReadByte();
    // A byte of kSeasonCount or more is no valid TSeason, so the file is treated as damaged.
    if (v >= kSeasonCount) {
        throw EVillageFileError(kFileDamaged);
    }
    return static_cast<TSeason>(v);
}

void TVillageStream::WriteSeason(TSeason value) {
    WriteByte(value);
}

std::uint8_t TVillageStream::ReadWorkKind() {
    const std::uint8_t v = ReadByte();
    if (v >= kWorkKindCount) {
        throw EVillageFileError(kFileDamaged);
    }
    return v;
}

void TVillageStream::WriteWorkKind(std::uint8_t value) {
    WriteByte(value);
}

std::uint8_t TVillageStream::ReadSex() {
    const std::uint8_t v = ReadByte();
    if (v > sxFemale) {
        throw EVillageFileError(kFileDamaged);
    }
    return v;
}

QString TVillageStream::ReadString() {
    QByteArray bytes;
    char c = 0;
    // Reading stops at the first NUL or when getChar fails, so the terminator is consumed and
    // never becomes part of the string.
    while (device_->getChar(&c) && c != '\0') {
        bytes.append(c);
    }
    return FromCp1252(bytes);
}

void TVillageStream::WriteString(const QString& value) {
    QByteArray bytes = ToCp1252(value);
    // The NUL terminator is what lets ReadString find the end, as it does for the header tag.
    bytes.append('\0');
    WriteExact(bytes.constData(), bytes.size());
}
