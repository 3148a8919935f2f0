// SPDX-License-Identifier: GPL-3.0-or-later
// Save files: a file that reads must write and read back. Read from memory through the same
// stream the game opens on a file.
#include "platform/errors.h"
#include "scratch.h"
#include "village/savegame.h"
#include "village/village.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TGameValues values;
    TVillage village;
    QByteArray input = Bytes(data, size);
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    try {
        ReadGameDevice(in, values, village);
    } catch (const EError&) {
        return 0;
    }
    QByteArray copy;
    QBuffer out(&copy);
    out.open(QIODevice::WriteOnly);
    WriteGameDevice(out, values, village);
    out.close();
    QBuffer back(&copy);
    back.open(QIODevice::ReadOnly);
    TGameValues again;
    TVillage reread;
    ReadGameDevice(back, again, reread); // throws, and so stops the run, if the copy is unreadable
    if (!(again == values)) {
        __builtin_trap();
    }
    return 0;
}
