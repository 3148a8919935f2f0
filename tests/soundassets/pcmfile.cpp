// SPDX-License-Identifier: GPL-3.0-or-later
#include "pcmfile.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// Builds a little-endian unsigned value by shifting in bytes from the highest down; for example,
// bytes 0x10 0x27 give 0x2710, which is 10000. The caller must keep at + bytes within b.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

} // namespace

// Each failed check sets `error` and returns at once, so fields read before the failure may
// already be filled.
PcmFile ReadPcm(const std::string& path) {
    PcmFile f;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at the end (ate), so tellg gives the file size; a file that cannot be opened leaves
    // the buffer empty and fails the header check.
    std::vector<unsigned char> b(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        f.error = "not RIFF/WAVE";
        return f;
    }
    // The RIFF size counts everything after the first 8 bytes, so a 44-byte file must state 36;
    // trailing or missing bytes fail here.
    if (Le(b, 4, 4) + 8 != b.size()) {
        f.error = "RIFF size does not match the file";
        return f;
    }
    std::size_t at = 12, dataAt = 0, dataSize = 0;
    int blockAlign = 0;
    std::uint32_t avgBytes = 0;
    bool haveFmt = false;
    // Fewer than 8 bytes left cannot hold a chunk header, so they are ignored.
    while (at + 8 <= b.size()) {
        const std::size_t size = Le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) {
            f.error = "a chunk runs past the end of the file";
            return f;
        }
        // A fmt chunk under 16 bytes is not taken as fmt; a later fmt or data chunk overwrites an
        // earlier one.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Le(b, body, 2) != 1) {
                f.error = "not PCM";
                return f;
            }
            f.channels = static_cast<int>(Le(b, body + 2, 2));
            f.rate = static_cast<int>(Le(b, body + 4, 4));
            avgBytes = Le(b, body + 8, 4);
            blockAlign = static_cast<int>(Le(b, body + 12, 2));
            f.bits = static_cast<int>(Le(b, body + 14, 2));
            haveFmt = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            dataAt = body;
            dataSize = size;
        }
        // An odd body is followed by a pad byte: a 7-byte body moves on 8 + 7 + 1 = 16 bytes.
        at = body + size + (size & 1);
    }
    // A body always starts at offset 20 or later, so a dataAt of 0 can only mean that no data
    // chunk was found.
    if (!haveFmt || dataAt == 0) {
        f.error = "no fmt or no data chunk";
        return f;
    }
    // For example, 16-bit stereo at 44100 Hz needs a blockAlign of 4, an avgBytes of 176400, and a
    // data size that is a multiple of 4.
    if ((f.bits != 8 && f.bits != 16) || f.channels < 1 || f.channels > 2 ||
        blockAlign != f.channels * f.bits / 8 ||
        avgBytes != static_cast<std::uint32_t>(f.rate * blockAlign) ||
        dataSize % static_cast<std::size_t>(blockAlign) != 0) {
        f.error = "inconsistent format record";
        return f;
    }
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    f.samples.assign(static_cast<std::size_t>(f.channels), std::vector<float>(frames));
    const unsigned char* data = b.data() + dataAt;
    const auto ch = static_cast<std::size_t>(f.channels);
    for (std::size_t i = 0; i < frames * ch; ++i) {
        // Samples are interleaved: in stereo, i = 5 is the right channel of frame 2.
        float& s = f.samples[i % ch][i / ch];
        if (f.bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -1, and 255 becomes 127/128.
            s = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        } else {
            const auto v = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
            // Signed 16-bit over 32768: -32768 becomes -1, and 32767 stays just under 1.
            s = static_cast<float>(v) / 32768.0f;
        }
    }
    return f;
}

double GatedLevelDb(const PcmFile& f) {
    // 50 ms blocks: 44100 Hz gives 2205 frames. A rate under 20 gives blocks of 0 frames and so
    // none at all; a partial block at the end is dropped.
    const std::size_t block = static_cast<std::size_t>(f.rate / 20);
    std::vector<double> powers;
    for (std::size_t start = 0; block > 0 && start + block <= f.Frames(); start += block) {
        double sum = 0.0;
        for (const auto& ch : f.samples) {
            for (std::size_t i = start; i < start + block; ++i) {
                sum += static_cast<double>(ch[i]) * ch[i];
            }
        }
        const double p = sum / static_cast<double>(block * f.samples.size());
        // The mean square over every channel of the block; a power of 1e-6 or less (-60 dB) counts
        // as silence.
        if (p > 1e-6) {
            powers.push_back(p);
        }
    }
    double mean = 0.0;
    for (double p : powers) {
        mean += p / static_cast<double>(powers.size());
    }
    double gated = 0.0;
    int n = 0;
    for (double p : powers) {
        // One tenth of the mean power is 10 dB below it.
        if (p > 0.1 * mean) {
            gated += p;
            ++n;
        }
    }
    // With no block left, the result is -120 dB; a full-scale square wave has power 1, which gives
    // 0 dB.
    return n == 0 ? -120.0 : 10.0 * std::log10(gated / n);
}
