// SPDX-License-Identifier: GPL-3.0-or-later
// Zone masks: the first two bytes are the picture's width (little-endian), the rest is the
// mask file. Every byte of the mask must be the zone of its own pixel, and a point outside
// the picture or beyond the mask has none.
#include "controls/zonemask.h"
#include "platform/errors.h"
#include "scratch.h"

#include <QBuffer>
#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int width = data[0] | (data[1] << 8);
    QByteArray file = Bytes(data + 2, size - 2);
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    TZoneMask mask;
    try {
        mask.Read(device, QStringLiteral("mask.msk"));
    } catch (const EError&) {
        return 0;
    }
    if (mask.Bytes() != file) {
        __builtin_trap();
    }
    if (width > 0) {
        for (qsizetype at = 0; at < file.size(); ++at) {
            const int x = static_cast<int>(at % width);
            const int y = static_cast<int>(at / width);
            if (mask.ZoneAt(x, y, width) != static_cast<unsigned char>(file[at])) {
                __builtin_trap();
            }
        }
    }
    const int rows = width > 0 ? static_cast<int>(file.size() / width) + 1 : 1;
    for (const auto& [x, y] :
         {std::pair{-1, 0}, std::pair{0, -1}, std::pair{width, 0}, std::pair{INT_MIN, INT_MIN},
          std::pair{0, rows}, std::pair{INT_MAX, INT_MAX}, std::pair{0, INT_MAX}}) {
        if (mask.ZoneAt(x, y, width) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
