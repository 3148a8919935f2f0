// SPDX-License-Identifier: GPL-3.0-or-later
// Wave files for the sound tests, made at test time: by sox for ordinary files, and by a tiny
// RIFF writer for layouts no tool writes (data before fmt, short data chunks, extra bytes).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <ostream>
#include <vector>

// Lets GoogleTest print the texts it compares.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace wavefixture {

QByteArray Chunk(const char* id, const QByteArray& data);
// A fmt chunk for PCM (16 bytes) unless `tag` is not 1; then with the extra bytes after it.
QByteArray Fmt(int channels, int rate, int bits, int tag = 1, const QByteArray& extra = {});
QByteArray Riff(const QList<QByteArray>& chunks);
// 16-bit samples, interleaved as given.
QByteArray Samples16(const std::vector<std::int16_t>& samples);
// A 16-bit PCM file at `rate` with interleaved `samples` of `channels` channels.
QByteArray Pcm16(int channels, int rate, const std::vector<std::int16_t>& samples);

// Writes `bytes` to `name` inside `dir` (subfolders made) and returns the full path.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
// Runs sox with `args` and returns whether it made the file.
bool Sox(const QStringList& args);

// Frames of a mono or stereo ramp that is easy to recognise: frame i holds i * step (stereo:
// the right channel negated).
std::vector<std::int16_t> Ramp(int frames, int channels, int step = 1, int start = 0);
// `frames` frames of one constant value on every channel.
std::vector<std::int16_t> Constant(int frames, int channels, std::int16_t value);

} // namespace wavefixture
