// The personal page's bookmark block: what is read from a page writes and reads back the same,
// and the lines around the block are kept.
#include "scratch.h"
#include "browser/bookmarkfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPageFormat format;
    const QStringList lines =
        ReadPageLines(WriteScratch(QStringLiteral("page.htm"), data, size), &format);
    const QList<TBookmark> entries = ReadBookmarks(lines);
    bool missing = false;
    const QStringList written = WriteBookmarks(lines, entries, &missing);
    if (written.size() < lines.size() || (missing && !entries.isEmpty())) {
        __builtin_trap();
    }
    if (ReadBookmarks(WriteBookmarks(written, entries)) != ReadBookmarks(written)) {
        __builtin_trap();
    }
    return 0;
}
