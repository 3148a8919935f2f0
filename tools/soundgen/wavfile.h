// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing 16-bit PCM RIFF/WAVE files, one Wave per channel.
#pragma once

#include "dsp.h"

#include <filesystem>
#include <vector>

namespace snd {

struct Audio {
    int rate = kRate;
    std::vector<Wave> channels; // all of the same length
    std::size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Writes samples in [-1, 1] as 16-bit PCM; throws std::runtime_error on failure.
void WriteWave(const std::filesystem::path& file, const Audio& audio);

// Reads a 16-bit PCM file (what espeak-ng writes); throws std::runtime_error otherwise.
Audio ReadWave(const std::filesystem::path& file);

} // namespace snd
