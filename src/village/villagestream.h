// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's byte stream: a fixed text header, then typed little-endian transfers,
// each of which checks that all of its bytes went through.
#pragma once

#include "platform/errors.h"
#include "village/season.h"

#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;
class QSaveFile;

// A save file that is damaged, of the wrong format, or could not be written.
class EVillageFileError : public EError {
  public:
    using EError::EError;
};

extern const QString kFileDamaged;     // "Det er feil eller skade på filen"
extern const QString kWrongFileFormat; // "Feil filformat"
extern const QString kWriteFailed;     // "Kan ikke åpne filen"

class TVillageStream {
  public:
    enum class TMode { Read, Create };

    // Opens the named file and reads or writes the header. A created file is written to a
    // temporary file beside it and only replaces the named file on Commit, so a failed save
    // never destroys an earlier one. Raises EFileOpenError when the file cannot be opened.
    TVillageStream(const QString& fileName, TMode mode);
    // The same over a device that is already open (a buffer, a socket, a test fixture).
    TVillageStream(QIODevice& device, TMode mode);
    virtual ~TVillageStream();

    TVillageStream(const TVillageStream&) = delete;
    TVillageStream& operator=(const TVillageStream&) = delete;

    virtual void ReadHeader();
    virtual void WriteHeader();

    // Completes a file opened with TMode::Create; raises EVillageFileError if it fails.
    void Commit();

    QIODevice& Device() { return *device_; }

    std::uint16_t ReadWord();
    void WriteWord(std::uint16_t value);
    std::int32_t ReadLong();
    void WriteLong(std::int32_t value);
    float ReadSingle();
    void WriteSingle(float value);
    long double ReadExtended();
    void WriteExtended(long double value);
    std::uint8_t ReadByte();
    void WriteByte(std::uint8_t value);
    TSeason ReadSeason();
    void WriteSeason(TSeason value);
    std::uint8_t ReadWorkKind();
    void WriteWorkKind(std::uint8_t value);
    // A sex is 0 or 1; anything else marks a damaged file.
    std::uint8_t ReadSex();
    // cp1252 characters ended by a zero byte; the end of the file also ends a string.
    QString ReadString();
    void WriteString(const QString& value);

  private:
    void Init(TMode mode);
    void ReadExact(char* data, qint64 size);
    void WriteExact(const char* data, qint64 size);

    std::unique_ptr<QSaveFile> saveFile_;
    std::unique_ptr<QIODevice> ownedDevice_;
    QIODevice* device_ = nullptr;
};
