// SPDX-License-Identifier: GPL-3.0-or-later
// Wave files: opening, reading all sample data in portions, seeking back and reading again.
#include "platform/errors.h"
#include "scratch.h"
#include "sound/wavereadstream.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        TWaveReadStream wave(WriteScratch(QStringLiteral("sound.wav"), data, size));
        std::array<char, 4096> buffer{};
        for (int pass = 0; pass < 2; ++pass) {
            std::uint32_t total = 0;
            while (const std::uint32_t n = wave.Read(buffer.data(), buffer.size())) {
                total += n;
            }
            if (total > wave.GetSize()) {
                __builtin_trap();
            }
            wave.Seek(0);
        }
        wave.FillSilence(buffer.data(), buffer.size());
    } catch (const EError&) {
    }
    return 0;
}
