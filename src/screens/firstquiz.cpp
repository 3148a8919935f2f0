// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/firstquiz.h"

#include "council/datafile.h"
#include "platform/random.h"

namespace {

// Integer division drops a lone last line: five lines make two pairs.
int PairCount(const QStringList& lines) {
    return static_cast<int>(lines.size() / 2);
}

TQuizAnswer Pair(const QStringList& lines, int index) {
    return {lines.at(2 * index), lines.at(2 * index + 1)};
}

// The lines of a quiz file, or empty after reporting why not.
std::optional<QStringList> QuizLines(const QString& fileName, int neededPairs) {
    QStringList lines;
    if (!ReadDataLines(fileName, lines)) {
        ReportDataFault(QStringLiteral("Kan ikke lese filen: ") + fileName);
        return std::nullopt;
    }
    if (PairCount(lines) < neededPairs) {
        ReportDataFault(QStringLiteral("Filen %1 må ha minst %2 svar, hvert med rådets svar "
                                       "på linjen under.")
                            .arg(fileName)
                            .arg(neededPairs));
        return std::nullopt;
    }
    return lines;
}

} // namespace

// Two wrong pairs are needed so that k can differ from j. The wrong answers fill the two positions
// after the right one, wrapping around: with Right = 2, pair j goes to position 0 and pair k to
// position 1.
std::optional<TQuiz> DrawQuiz(const QStringList& correctLines, const QStringList& falseLines) {
    const int p = PairCount(correctLines);
    const int q = PairCount(falseLines);
    if (p < 1 || q < 2) {
        return std::nullopt;
    }
    const int i = Random(p);
    const int j = Random(q);
    int k = Random(q);
    while (k == j) {
        k = Random(q);
    }
    TQuiz quiz;
    quiz.Right = Random(3);
    quiz.Answers.at(static_cast<std::size_t>(quiz.Right)) = Pair(correctLines, i);
    quiz.Answers.at(static_cast<std::size_t>((quiz.Right + 1) % 3)) = Pair(falseLines, j);
    quiz.Answers.at(static_cast<std::size_t>((quiz.Right + 2) % 3)) = Pair(falseLines, k);
    return quiz;
}

std::optional<TQuiz> LoadQuiz(const QString& correctFile, const QString& falseFile) {
    // Both files are read before the check, so each one that fails is reported.
    const std::optional<QStringList> right = QuizLines(correctFile, 1);
    const std::optional<QStringList> wrong = QuizLines(falseFile, 2);
    if (!right || !wrong) {
        return std::nullopt;
    }
    return DrawQuiz(*right, *wrong);
}
