// SPDX-License-Identifier: GPL-3.0-or-later
// The personal page's bookmark block: what is read from a page writes and reads back the same,
// and the lines around the block are kept.
#include "browser/bookmarkfile.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPageFormat format;
    const QStringList lines = PageLines(Bytes(data, size), &format);
    const QList<TBookmark> entries = ReadBookmarks(lines);
    bool missing = false;
    const QStringList written = WriteBookmarks(lines, entries, &missing);
    // A page without a block has no entries; it keeps every line and gains an empty block of
    // four. A block may shrink (a hand-made one loses what is not a row), the entries may not.
    if (missing) {
        bool kept = false;
        for (qsizetype at = 0; at + 4 <= written.size() && !kept; ++at) {
            kept = written.mid(0, at) + written.mid(at + 4) == lines;
        }
        if (!entries.isEmpty() || written.size() != lines.size() + 4 || !kept) {
            __builtin_trap();
        }
    } else if (ReadBookmarks(written) != entries) {
        __builtin_trap();
    }
    if (ReadBookmarks(WriteBookmarks(written, entries)) != ReadBookmarks(written)) {
        __builtin_trap();
    }
    return 0;
}
