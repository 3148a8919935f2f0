// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

namespace wavefixture {

namespace {
// The cast keeps the low 16 bits, so negative samples are written in two's complement: -1 becomes
// FF FF.
QByteArray Le16(int v) {
    QByteArray b(2, 0);
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(v), b.data());
    return b;
}
QByteArray Le32(std::uint32_t v) {
    QByteArray b(4, 0);
    qToLittleEndian<std::uint32_t>(v, b.data());
    return b;
}
} // namespace

// `id` must supply four bytes. The size field counts the data but not the pad byte, which is added
// after odd-sized data.
QByteArray Chunk(const char* id, const QByteArray& data) {
    QByteArray c = QByteArray(id, 4) + Le32(static_cast<std::uint32_t>(data.size())) + data;
    if (data.size() % 2 == 1)
        c.append('\0');
    return c;
}

QByteArray Fmt(int channels, int rate, int bits, int tag, const QByteArray& extra) {
    // Bytes per frame: 16-bit stereo gives 4, so at 44100 Hz the byte rate is 176400. 24-bit
    // stereo gives 6.
    const int align = channels * bits / 8;
    QByteArray f = Le16(tag) + Le16(channels) + Le32(static_cast<std::uint32_t>(rate)) +
                   Le32(static_cast<std::uint32_t>(rate * align)) + Le16(align) + Le16(bits);
    // Only non-PCM tags get the extension-size field and the `extra` bytes.
    if (tag != 1)
        f += Le16(static_cast<int>(extra.size())) + extra;
    return Chunk("fmt ", f);
}

QByteArray Riff(const QList<QByteArray>& chunks) {
    QByteArray body("WAVE");
    for (const QByteArray& c : chunks)
        body += c;
    // The RIFF size covers "WAVE" and every chunk, but not the 8-byte RIFF header itself.
    return QByteArray("RIFF") + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

QByteArray Samples16(const std::vector<std::int16_t>& samples) {
    QByteArray b;
    for (std::int16_t s : samples)
        b += Le16(static_cast<std::uint16_t>(s));
    return b;
}

QByteArray Pcm16(int channels, int rate, const std::vector<std::int16_t>& samples) {
    return Riff({Fmt(channels, rate, 16), Chunk("data", Samples16(samples))});
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    // Creates subfolders such as "Sound/mono" first. If the file cannot be opened, nothing is
    // written, but the path is still returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

bool Sox(const QStringList& args) {
    QProcess sox;
    sox.start(QStringLiteral("sox"), args);
    // Returns false if sox does not start, runs longer than 20 seconds, crashes, or exits with a
    // non-zero code.
    return sox.waitForFinished(20000) && sox.exitStatus() == QProcess::NormalExit &&
           sox.exitCode() == 0;
}

std::vector<std::int16_t> Ramp(int frames, int channels, int step, int start) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        // Frame i holds (start + i × step) mod 30000. With start 50 and step 50, frame 2 is 150,
        // and on stereo the right side is -150.
        const auto v = static_cast<std::int16_t>((start + i * step) % 30000);
        s.push_back(v);
        if (channels == 2)
            s.push_back(static_cast<std::int16_t>(-v));
    }
    return s;
}

std::vector<std::int16_t> Constant(int frames, int channels, std::int16_t value) {
    // Fills frames × channels samples with the same value.
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), value);
}

} // namespace wavefixture
