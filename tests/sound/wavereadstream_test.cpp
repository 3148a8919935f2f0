// SPDX-License-Identifier: GPL-3.0-or-later
// The wave reader against files made by sox and by hand: formats, chunk layouts, errors.
#include "sound/mmioerror.h"
#include "sound/wavereadstream.h"
#include "wavefixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wavefixture;

namespace {

// The message of what opening (and then reading everything of) a file raises, or "".
QString OpenError(const QString& path) {
    // Opening and reading all the data sit in one try, so a fault is reported by its message
    // whether it is raised on opening or on reading; a file that passes both gives the empty
    // string.
    try {
        TWaveReadStream wave(path);
        std::vector<char> all(wave.GetSize());
        wave.Read(all.data(), wave.GetSize());
    } catch (const EError& e) {
        return e.Message();
    }
    return {};
}

// Each test gets its own temporary folder, which QTemporaryDir removes with the fixture, so tests
// that write files of the same name do not meet.
class WaveReadStreamTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
};

TEST_F(WaveReadStreamTest, ReadsSoxFilesOf8BitMonoAnd16BitStereo) {
    const QString m8 = dir.filePath("m8.wav");
    const QString s16 = dir.filePath("s16.wav");
    // From the null input, trimmed to 0.02 s, sox writes silence; -D turns off dither, so every
    // 8-bit unsigned sample stays at the midpoint checked below.
    ASSERT_TRUE(Sox({"-D", "-n", "-r", "22050", "-c", "1", "-b", "8", "-e", "unsigned-integer", m8,
                     "trim", "0", "0.02"}));
    ASSERT_TRUE(
        Sox({"-n", "-r", "44100", "-c", "2", "-b", "16", s16, "synth", "0.1", "sine", "440"}));

    TWaveReadStream mono(m8);
    TWaveFormat f;
    mono.GetFormat(f);
    EXPECT_EQ(f.FormatTag, 1);
    EXPECT_EQ(f.Channels, 1);
    EXPECT_EQ(f.SamplesPerSec, 22050u);
    EXPECT_EQ(f.BitsPerSample, 8);
    EXPECT_EQ(f.ExtraSize, 0);
    EXPECT_EQ(mono.GetSize(), 441u); // 0.02 s of 22050 Hz
    std::vector<unsigned char> bytes(mono.GetSize());
    EXPECT_EQ(mono.Read(bytes.data(), mono.GetSize()), mono.GetSize());
    for (unsigned char b : bytes)
        ASSERT_EQ(b, 0x80); // silence of unsigned 8-bit samples
    // The buffer starts with values that are not silence, so the checks show that FillSilence
    // overwrote them: 0x80 for unsigned 8-bit, and zero for the signed 16-bit stereo file further
    // down.
    unsigned char silence[3] = {1, 2, 3};
    mono.FillSilence(silence, 3);
    EXPECT_EQ(silence[0], 0x80);
    EXPECT_EQ(silence[2], 0x80);

    TWaveReadStream stereo(s16);
    EXPECT_EQ(stereo.GetFormat().Channels, 2);
    EXPECT_EQ(stereo.GetFormat().BlockAlign, 4);
    EXPECT_EQ(stereo.GetFormat().AvgBytesPerSec, 176400u);
    // 0.1 s at 44100 Hz is 4410 frames of 2 channels of 2 bytes, so 17640 bytes; 176400 bytes a
    // second is 44100 times the block of 4.
    EXPECT_EQ(stereo.GetSize(), 4410u * 4);
    stereo.FillSilence(silence, 3);
    EXPECT_EQ(silence[0], 0);
    EXPECT_EQ(silence[2], 0);
}

TEST_F(WaveReadStreamTest, FindsChunksInAnyOrderAndSkipsPaddedOnes) {
    const QByteArray samples = Samples16({1, 2, 3, -4});
    // The odd-sized body is followed by a pad byte, so the reader must step over it to find the
    // next chunk id.
    const QByteArray oddList = Chunk("LIST", QByteArray("INFOabc")); // 7 bytes: padded
    struct Case {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"list between fmt and data", Riff({Fmt(1, 8000, 16), oddList, Chunk("data", samples)})},
        {"data before fmt", Riff({Chunk("data", samples), Fmt(1, 8000, 16)})},
        {"odd chunk before fmt",
         Riff({oddList, Fmt(1, 8000, 16), oddList, Chunk("data", samples)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWaveReadStream wave(Write(dir, "layout.wav", c.file));
        EXPECT_EQ(wave.GetFormat().SamplesPerSec, 8000u);
        // Four 16-bit samples make 8 bytes of data in every layout, wherever the fmt and LIST
        // chunks lie.
        ASSERT_EQ(wave.GetSize(), 8u);
        QByteArray got(8, '\0');
        EXPECT_EQ(wave.Read(got.data(), 8), 8u);
        EXPECT_EQ(got, samples);
    }
}

TEST_F(WaveReadStreamTest, KeepsTheExtraFormatBytesOfANonPcmFile) {
    // Format tag 2 with 4 extra bytes: the reader must report ExtraSize 4 and hand those bytes
    // back unchanged.
    const QString path = Write(dir, "adpcm.wav",
                               Riff({Fmt(1, 8000, 4, 2, QByteArray("\x01\x02\x03\x04", 4)),
                                     Chunk("data", QByteArray(10, 'x'))}));
    TWaveReadStream wave(path);
    EXPECT_EQ(wave.GetFormat().FormatTag, 2);
    EXPECT_EQ(wave.GetFormat().ExtraSize, 4);
    EXPECT_EQ(wave.ExtraBytes(), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(wave.GetSize(), 10u);
}

TEST_F(WaveReadStreamTest, ReadsInPortionsAndSeeksBackToTheStart) {
    // Ramp(150, 1, 7) is 150 mono frames of 2 bytes, so 300 bytes of data, with frame i holding 7
    // * i.
    const QString path = Write(dir, "300.wav", Pcm16(1, 8000, Ramp(150, 1, 7)));
    TWaveReadStream wave(path);
    std::vector<char> buf(1000);
    EXPECT_EQ(wave.Read(buf.data(), 100), 100u);
    EXPECT_EQ(wave.Read(buf.data(), 1000), 200u); // 300 bytes in all
    EXPECT_EQ(wave.Read(buf.data(), 1000), 0u);
    // Seek counts from the start of the sample data: after Seek(200, 0), only the last 100 of the
    // 300 bytes are left to read.
    EXPECT_EQ(wave.Seek(0, 0), 0u);
    EXPECT_EQ(wave.Remaining(), 300u);
    EXPECT_EQ(wave.Read(buf.data(), 1000), 300u);
    EXPECT_EQ(QByteArray(buf.data(), 300), Samples16(Ramp(150, 1, 7)));
    EXPECT_EQ(wave.Seek(200, 0), 200u);
    EXPECT_EQ(wave.Read(buf.data(), 1000), 100u);
}

TEST_F(WaveReadStreamTest, RaisesTheMessageOfEachFault) {
    const QByteArray pcm = Samples16({1, 2});
    // A fmt chunk of 14 bytes, two short of the 16 that a PCM record needs.
    QByteArray shortFmt = Chunk("fmt ", QByteArray(14, '\0'));
    // Claims 4 extra bytes, but the file ends after 2 of them.
    QByteArray cutExtra = Riff({Chunk("data", pcm), Fmt(1, 8000, 4, 2, QByteArray(4, 'e'))});
    // Riff put the fmt chunk last, so removing 2 bytes makes the file end inside the fmt chunk's
    // extra bytes.
    cutExtra.chop(2);
    // A data chunk that claims 1000 bytes but holds 4.
    QByteArray shortData =
        Riff({Fmt(1, 8000, 16), QByteArray("data") + QByteArray("\xe8\x03\x00\x00", 4) + pcm});

    const QString text = Write(dir, "text.wav", "This is not a sound, only some words.\n");
    struct Case {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"missing file", dir.filePath("nowhere.wav"),
         "Cannot open: " + dir.filePath("nowhere.wav")},
        {"text file named .wav", text, "Not a wavefile: " + text},
        {"too short for a chunk", Write(dir, "tiny.wav", "abc"), "Cannot find chunk."},
        {"no fmt chunk", Write(dir, "nofmt.wav", Riff({Chunk("data", pcm)})), "Cannot find chunk."},
        {"no data chunk", Write(dir, "nodata.wav", Riff({Fmt(1, 8000, 16)})), "Cannot find chunk."},
        {"fmt shorter than 16", Write(dir, "shortfmt.wav", Riff({shortFmt, Chunk("data", pcm)})),
         "Not a wavefile: "},
        {"extra bytes cut off", Write(dir, "cutextra.wav", cutExtra), "Not a wavefile: "},
        {"short data chunk", Write(dir, "shortdata.wav", shortData), "Corrupt wave file."},
        {"good file", Write(dir, "good.wav", Pcm16(1, 8000, {1, 2})), ""},
    };
    // Each case compares the whole message, so a fault caught by a different check than expected
    // shows up as a different text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenError(c.path), c.message);
    }
}

// The cases above compare only the messages; this test checks that the thrown type is EMMIOError
// for a missing file and for a text file.
TEST_F(WaveReadStreamTest, OpeningFaultsAreMmioErrors) {
    EXPECT_THROW(TWaveReadStream(dir.filePath("nowhere.wav")), EMMIOError);
    EXPECT_THROW(TWaveReadStream(Write(dir, "t.wav", "plain text, twelve bytes+")), EMMIOError);
}

} // namespace
