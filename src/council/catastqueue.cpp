// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/catastqueue.h"

#include "council/catastrules.h"
#include "council/datafile.h"
#include "platform/random.h"

namespace {

// Reads the block whose NODE line is `i` into `node` and returns the index after its ENDNODE
// line (or the end of the file).
int ReadBlock(const QStringList& lines, int i, TCatastNode& node) {
    // Each line is trimmed and sorted by its first character: '+' is the sound, '-' the picture,
    // '*' the title, and anything else is story text. A repeated marker overwrites the earlier
    // value, and a blank line is kept as an empty story line.
    for (++i; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // ENDNODE is matched without regard to case, unlike the NODE keyword in LoadFromLines.
        if (line.toUpper() == QStringLiteral("ENDNODE")) {
            return i + 1;
        }
        // The value is the text after the marker, trimmed; for example "+  x.wav" gives "x.wav".
        const QString value = line.mid(1).trimmed();
        if (line.startsWith(QLatin1Char('+'))) {
            node.Sound = value;
        } else if (line.startsWith(QLatin1Char('-'))) {
            node.Picture = value;
        } else if (line.startsWith(QLatin1Char('*'))) {
            node.Title = value;
        } else {
            node.AddText(line);
        }
    }
    // Without an ENDNODE the block runs to the end, and i equals lines.size(), which also ends the
    // caller's loop.
    return i;
}

} // namespace

void TCatastQueue::LoadFromFile(const QString& fileName) {
    QStringList lines;
    if (!ReadDataLines(fileName, lines)) {
        ReportDataFault(QStringLiteral("Kan ikke lese filen: ") + fileName);
        // Next still runs, so Current is taken from whatever Nodes and Deck already hold; with
        // nothing loaded it stays nullptr.
        Next();
    } else {
        LoadFromLines(lines, fileName);
    }
}

// A line opens a block when its left-trimmed text starts with NODE (case-sensitive), and the rest
// of that line is the kind; for example "  NODE _Fire" gives kind "_Fire". Lines outside blocks
// are skipped.
void TCatastQueue::LoadFromLines(const QStringList& lines, const QString& fileName) {
    QStringList unknown;
    const QString word = QStringLiteral("NODE");
    int i = 0;
    while (i < lines.size()) {
        const QString line = TrimLeft(lines.at(i));
        if (!line.startsWith(word)) {
            ++i;
            continue;
        }
        auto node = std::make_unique<TCatastNode>(line.mid(word.size()).trimmed());
        // An event of unknown kind is still kept in Nodes but is listed in the report with its
        // 1-based line number; Shuffle leaves it out of the deck.
        if (!IsCatastKind(node->Kind)) {
            unknown.append(QStringLiteral("«%1» (linje %2)").arg(node->Kind).arg(i + 1));
        }
        i = ReadBlock(lines, i, *node);
        Nodes.push_back(std::move(node));
    }
    // At most one report is made: "no events" takes precedence over "unknown kinds".
    if (Nodes.empty()) {
        ReportDataFault(QStringLiteral("Filen ") + fileName +
                        QStringLiteral(" har ingen hendelser. Spillet fortsetter uten."));
    } else if (!unknown.isEmpty()) {
        ReportDataFault(QStringLiteral("Filen ") + fileName +
                        QStringLiteral(" har hendelser av ukjent art, som aldri skjer: ") +
                        unknown.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    Next();
}

void TCatastQueue::Shuffle() {
    // An event of unknown kind would wait for ever and hold back every event after it.
    std::vector<TCatastNode*> scratch;
    for (const auto& node : Nodes) {
        if (IsCatastKind(node->Kind)) {
            scratch.push_back(node.get());
        }
    }
    // Any cards left in the old deck are dropped before the refill.
    Deck.clear();
    while (!scratch.empty()) {
        const auto k = static_cast<std::size_t>(Random(static_cast<int>(scratch.size())));
        Deck.push_back(scratch.at(k));
        // Each drawn event is removed from scratch, so every known event enters the deck exactly
        // once.
        scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void TCatastQueue::Next() {
    if (Deck.empty()) {
        Shuffle();
    }
    // Still empty after a shuffle means Nodes holds no event of a known kind.
    if (Deck.empty()) {
        Current = nullptr;
        return;
    }
    // The top card moves into Current, so Deck holds only the cards not yet turned up.
    Current = Deck.front();
    Deck.erase(Deck.begin());
}
