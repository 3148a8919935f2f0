// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/decisiongenerator.h"

#include "council/datafile.h"
#include "platform/random.h"

#include <algorithm>

namespace {

// A group starts with a line that begins with this word followed by a group name, such as "GRUPP
// 2" or "GRUPP FEL".
const QString kGroupWord = QStringLiteral("GRUPP");
const QString kWrongName = QStringLiteral("FEL");
// Names are matched as prefixes of the rest of the header line, in this order, so anything after
// the name is ignored.
const QStringList kGroupNames = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 kWrongName};

// Only called with a non-empty list. It picks the entry at the index that Random draws from the
// list size.
const TDecisionNode* RandomTask(const TDecisionList& list) {
    return list.at(static_cast<std::size_t>(Random(static_cast<int>(list.size())))).get();
}

void InsertAtRandom(std::vector<const TDecisionNode*>& dealt, const TDecisionNode* node) {
    // There are size + 1 places, counting the end. With two tasks dealt, the new one can go
    // before, between or after them.
    const int position = Random(static_cast<int>(dealt.size()) + 1);
    dealt.insert(dealt.begin() + position, node);
}

} // namespace

// Both constructors load first and then deal, so the generator offers tasks as soon as it is
// built.
TDecisionGenerator::TDecisionGenerator(const QString& fileName) {
    LoadFromFile(fileName);
    Deal();
}

TDecisionGenerator::TDecisionGenerator(const QStringList& lines, const QString& fileName) {
    LoadFromLines(lines, fileName);
    Deal();
}

void TDecisionGenerator::LoadFromFile(const QString& fileName) {
    QStringList lines;
    // An unreadable file leaves every group empty, so Deal then deals nothing.
    if (!ReadDataLines(fileName, lines)) {
        ReportDataFault(QStringLiteral("Kan ikke lese filen: ") + fileName);
        return;
    }
    LoadFromLines(lines, fileName);
}

void TDecisionGenerator::LoadFromLines(const QStringList& lines, const QString& fileName) {
    QStringList faults;
    int i = 0;
    while (i < lines.size()) {
        // Lines are trimmed, so headers may be indented. Lines outside a group that are not
        // headers are skipped.
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(kGroupWord)) {
            // Blanks between the word and the name are dropped, so "GRUPP   FEL" and "GRUPPFEL"
            // both name the wrong group.
            const QString rest = TrimLeft(line.mid(kGroupWord.size()));
            const auto name =
                std::find_if(kGroupNames.begin(), kGroupNames.end(),
                             [&rest](const QString& n) { return rest.startsWith(n); });
            if (name != kGroupNames.end()) {
                // ReadGroup returns the index after END, so the loop continues there without
                // stepping.
                i = ReadGroup(lines, i + 1, *name, faults);
                continue;
            }
        }
        ++i;
    }

    // The checks come after the whole file is read. A group named twice has its tasks added to the
    // same list, and the two parts are checked together.
    const std::array<const TDecisionList*, 3> right = {&Group1, &Group2, &Group3};
    for (std::size_t g = 0; g < right.size(); ++g) {
        if (right.at(g)->empty()) {
            faults.append(QStringLiteral("GRUPP %1 har ingen oppgaver.").arg(g + 1));
        }
    }
    // Two are needed because Deal draws two different wrong tasks.
    if (WrongGroup.size() < 2) {
        faults.append(QStringLiteral("GRUPP FEL trenger minst 2 hele oppgaver, men har %1.")
                          .arg(WrongGroup.size()));
    }
    // All faults are joined into one report per file.
    if (!faults.isEmpty()) {
        ReportDataFault(QStringLiteral("Feil i filen ") + fileName + QStringLiteral(":\n") +
                        faults.join(QLatin1Char('\n')) +
                        QStringLiteral("\nDe andre avgjørelsene tilbyr bare det som er helt."));
    }
}

// Reads the lines of a group from `i` up to and including its END line; returns the index of
// the line after it.
int TDecisionGenerator::ReadGroup(const QStringList& lines, int i, const QString& name,
                                  QStringList& faults) {
    // Any name other than FEL, "1" or "2" falls through to Group3, which leaves only "3" from
    // kGroupNames.
    TDecisionList& list = name == kWrongName            ? WrongGroup
                          : name == QStringLiteral("1") ? Group1
                          : name == QStringLiteral("2") ? Group2
                                                        : Group3;
    const bool wrong = name == kWrongName;
    std::unique_ptr<TDecisionNode> task; // a wrong task until its penalty line
    for (; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // A group without END reads to the end of the lines and returns lines.size().
        if (line == QStringLiteral("END")) {
            return i + 1;
        }
        // Drops the one-character marker and trims, so "- Task text" gives "Task text" and "x 3"
        // gives "3".
        const QString value = line.mid(1).trimmed();
        if (line.startsWith(QLatin1Char('-'))) {
            // In the wrong group, a new '-' replaces a task that never reached its 'x' line, and
            // that task is dropped without a report.
            task = std::make_unique<TDecisionNode>();
            task->IsRight = !wrong;
            task->Text = value;
            if (!wrong) {
                task->Score = 1;
                list.push_back(std::move(task));
            }
        } else if (wrong && task && line.startsWith(QLatin1Char('*'))) {
            task->Comment = value;
        } else if (wrong && task && line.startsWith(QLatin1Char('x'))) {
            bool ok = false;
            const int penalty = value.toInt(&ok);
            if (ok) {
                // "x 3" gives a Score of -3, and only then is the wrong task kept.
                task->Score = -penalty;
                list.push_back(std::move(task));
            } else {
                // The line number is i + 1, counting the file's lines from 1.
                faults.append(QStringLiteral("Linje %1: straffen «%2» er ikke et helt tall, så "
                                             "oppgaven «%3» er hoppet over.")
                                  .arg(i + 1)
                                  .arg(value, task->Text));
                // After the reset, further '*' or 'x' lines are ignored until the next '-'.
                task.reset();
            }
        }
    }
    return i;
}

void TDecisionGenerator::Deal() {
    // Clearing first makes each Deal replace the last offer rather than add to it.
    Dealt.clear();
    // With every group filled this is one task of each right group and two wrong ones, each
    // put at a uniformly drawn place, so every order is equally likely. A group the file
    // lacks is left out instead of being waited for.
    for (const TDecisionList* group : {&Group1, &Group2, &Group3}) {
        if (!group->empty()) {
            InsertAtRandom(Dealt, RandomTask(*group));
        }
    }
    if (WrongGroup.empty()) {
        return;
    }
    const TDecisionNode* a = RandomTask(WrongGroup);
    const TDecisionNode* b = nullptr;
    if (WrongGroup.size() >= 2) {
        // This ends because there are at least two distinct entries, so the draw must sooner or
        // later land on a task other than `a`.
        do {
            b = RandomTask(WrongGroup);
        } while (b == a);
    }
    // The wrong tasks are inserted after the right ones, each at its own random place.
    InsertAtRandom(Dealt, a);
    if (b != nullptr) {
        InsertAtRandom(Dealt, b);
    }
}

std::int32_t AddDecisionScore(std::int32_t running, std::int32_t score) {
    // 19 + 3 becomes 20, and -18 - 4 becomes -20.
    return std::clamp(running + score, -20, 20);
}
