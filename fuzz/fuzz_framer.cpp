// SPDX-License-Identifier: GPL-3.0-or-later
// The message framer on a byte stream that arrives in portions. The first byte sets the
// portion size, so one input is cut up in many ways.
#include "netmarket/messageframer.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t portion = data[0] % 64 + 1;
    TMessageFramer framer(256);
    qsizetype held = 0;
    for (std::size_t at = 1; at < size; at += portion) {
        const QByteArray bytes = Bytes(data + at, std::min(portion, size - at));
        framer.Append(bytes);
        held += bytes.size();
        QByteArray message;
        while (framer.Next(message)) {
            if (message.size() > held) {
                __builtin_trap();
            }
        }
        if (framer.Overflowed()) {
            break;
        }
    }
    return 0;
}
