// SPDX-License-Identifier: GPL-3.0-or-later
// A strict, independent reader of PCM wave files for checking the built sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcmFile {
    std::string error; // empty when the file is a well-formed 8- or 16-bit PCM RIFF/WAVE
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<float>> samples; // per channel, in [-1, 1)

    std::size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

PcmFile ReadPcm(const std::string& path);

// Loudness while the sound sounds: mean power of 50 ms blocks above silence, leaving out
// blocks more than 10 dB below the average, in dB of full scale.
double GatedLevelDb(const PcmFile& f);
