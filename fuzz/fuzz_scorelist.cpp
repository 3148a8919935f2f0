// SPDX-License-Identifier: GPL-3.0-or-later
// The score list: any bytes give ten entries that write and read back the same.
#include "scratch.h"
#include "screens/scorelist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TScoreList list = TScoreList::FromBytes(Bytes(data, size));
    (void)list.Lines();
    const TScoreList again = TScoreList::FromBytes(list.ToBytes());
    for (int i = 0; i < TScoreList::kEntryCount; ++i) {
        if (!(again.Entry(i) == list.Entry(i))) {
            __builtin_trap();
        }
    }
    return 0;
}
