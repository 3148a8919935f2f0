// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace snd {

namespace {

// Little-endian; Put32 writes its low half first.
void Put16(std::vector<char>& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Reads `bytes` bytes little-endian from `at`. A read past the end throws, so a truncated chunk
// header stops the parse.
std::uint32_t Get(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) {
        throw std::runtime_error("wave file cut short");
    }
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

} // namespace

void WriteWave(const std::filesystem::path& file, const Audio& audio) {
    const auto channels = static_cast<unsigned>(audio.channels.size());
    const auto frames = static_cast<std::uint32_t>(audio.Frames());
    // Two bytes per channel per frame. The RIFF size is 36 plus this: the bytes after the first
    // eight of the 44-byte header. Stereo with 1000 frames gives dataBytes 4000 and a RIFF size of
    // 4036.
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(audio.rate));
    Put32(out, static_cast<std::uint32_t>(audio.rate) * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Channels are interleaved frame by frame. Samples beyond -1..1 are clamped before scaling, so
    // overload clips instead of wrapping in int16.
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (const Wave& ch : audio.channels) {
            const float s = std::clamp(ch[i], -1.0f, 1.0f);
            const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            Put16(out, static_cast<std::uint16_t>(v));
        }
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

Audio ReadWave(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                                       std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and fails here as well.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a wave file: " + file.string());
    }
    Audio audio;
    unsigned channels = 0, bits = 0;
    std::size_t at = 12;
    // Chunks are walked from byte 12, and any chunk other than "fmt " and "data" is skipped by its
    // size. A file with no data chunk throws after the walk.
    while (at + 8 <= b.size()) {
        const std::string tag(reinterpret_cast<const char*>(b.data() + at), 4);
        std::size_t size = Get(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (tag == "fmt ") {
            // In the fmt body, channels sit at offset 2, the sample rate at 4 and the bits per
            // sample at 14. A data chunk met before fmt still sees channels 0 and throws.
            channels = Get(b, body + 2, 2);
            audio.rate = static_cast<int>(Get(b, body + 4, 4));
            bits = Get(b, body + 14, 2);
        } else if (tag == "data") {
            // A writer streaming to a pipe cannot know the size; take what is there.
            size = std::min(size, b.size() - body);
            if (bits != 16 || channels == 0) {
                throw std::runtime_error("not 16-bit PCM: " + file.string());
            }
            // A partial last frame is dropped. Dividing by 32768 maps -32768 to exactly -1.
            const std::size_t frames = size / (2 * channels);
            audio.channels.assign(channels, Wave(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                for (unsigned c = 0; c < channels; ++c) {
                    const auto v =
                        static_cast<std::int16_t>(Get(b, body + 2 * (i * channels + c), 2));
                    audio.channels[c][i] = static_cast<float>(v) / 32768.0f;
                }
            }
            return audio;
        }
        // A chunk body of odd size is followed by one pad byte, hence size & 1.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("no sample data: " + file.string());
}

} // namespace snd
