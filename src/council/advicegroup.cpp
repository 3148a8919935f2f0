// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/advicegroup.h"

#include "council/datafile.h"
#include "platform/random.h"

#include <QStringList>
#include <algorithm>

const std::array<QString, kAdviceCategoryCount> AdviceCategoryWords = {
    QStringLiteral("PEOPLE"),      QStringLiteral("CATTLE"),        QStringLiteral("HUNTING"),
    QStringLiteral("AGRICULTURE"), QStringLiteral("MISCELLANEOUS"),
};
const std::array<QString, kAdviceConditionCount> AdviceConditionWords = {
    QStringLiteral("SUMMER"), QStringLiteral("AUTUMN"), QStringLiteral("WINTER"),
    QStringLiteral("SPRING"), QStringLiteral("FIRE"),   QStringLiteral("FROST"),
};

bool TAdviceGroup::LoadFromFile(const QString& fileName, const QString& conditionWord) {
    QStringList lines;
    if (!ReadDataLines(fileName, lines)) {
        ReportDataFault(QStringLiteral("Kan inte läsa filen: ") + fileName);
        return false;
    }
    LoadFromLines(lines, conditionWord);
    return true;
}

void TAdviceGroup::LoadFromLines(const QStringList& lines, const QString& conditionWord) {
    const QString condition = conditionWord.toUpper();
    const QString node = QStringLiteral("NODE");
    int i = 0;
    while (i < lines.size()) {
        QString line = TrimLeft(lines.at(i).toUpper());
        if (!line.startsWith(node)) {
            ++i;
            continue;
        }
        // The keywords are prefixes of what follows, blanks between them optional.
        line = line.mid(node.size()).trimmed();
        if (!line.startsWith(condition)) {
            ++i;
            continue;
        }
        line = line.mid(condition.size()).trimmed();
        const auto word = std::find_if(AdviceCategoryWords.begin(), AdviceCategoryWords.end(),
                                       [&line](const QString& w) { return line.startsWith(w); });
        if (word == AdviceCategoryWords.end()) {
            ++i;
            continue;
        }
        i = ReadBlock(lines, i, static_cast<std::uint8_t>(word - AdviceCategoryWords.begin()));
    }
}

// Reads from the NODE line `i` to the ENDNODE line (or the end of the file) and returns the
// index of the line after the block.
int TAdviceGroup::ReadBlock(const QStringList& lines, int i, std::uint8_t category) {
    QString sound;
    QString current;
    while (i < lines.size() && current.toUpper() != QStringLiteral("ENDNODE")) {
        current = lines.at(i).trimmed();
        if (current.startsWith(QLatin1Char('+'))) {
            sound = TrimLeft(current.mid(1));
        } else if (current.startsWith(QLatin1Char('-'))) {
            // Each "+" line serves the one item that follows it.
            Nodes.push_back(
                std::make_unique<TAdviceNode>(category, TrimLeft(current.mid(1)), sound));
            sound.clear();
        }
        ++i;
    }
    return i;
}

bool TAdviceGroup::HasCategory(int category) const {
    return std::any_of(Nodes.begin(), Nodes.end(),
                       [category](const auto& n) { return n->Category == category; });
}

const TAdviceNode* TAdviceGroup::RandomNode(int category) const {
    // Drawn by rejection over the whole group, so the draws of the shared generator are the
    // same whatever the mix of categories; a category with no items would never be drawn.
    if (!HasCategory(category)) {
        return nullptr;
    }
    for (;;) {
        const TAdviceNode* node =
            Nodes.at(static_cast<std::size_t>(Random(static_cast<int>(Nodes.size())))).get();
        if (node->Category == category) {
            return node;
        }
    }
}
