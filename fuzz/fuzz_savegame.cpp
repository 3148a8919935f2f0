// Save files: a file that reads must write and read back.
#include "platform/errors.h"
#include "scratch.h"
#include "village/savegame.h"
#include "village/village.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TGameValues values;
    TVillage village;
    try {
        ReadGameFile(WriteScratch(QStringLiteral("game.kvd"), data, size), values, village);
    } catch (const EError&) {
        return 0;
    }
    const QString copy = ScratchFolder() + QStringLiteral("copy.kvd");
    WriteGameFile(copy, values, village);
    TGameValues again;
    TVillage reread;
    ReadGameFile(copy, again, reread); // throws, and so stops the run, if the copy is unreadable
    if (!(again == values)) {
        __builtin_trap();
    }
    return 0;
}
