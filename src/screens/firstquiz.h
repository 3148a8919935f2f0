// SPDX-License-Identifier: GPL-3.0-or-later
// The new chieftain's test: one right answer from "Correct.que" and two wrong ones from
// "False.que", each with the council's reply, in a random order.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct TQuizAnswer {
    QString Answer; // what the chieftain says
    QString Reply;  // what the council answers to it
};

struct TQuiz {
    std::array<TQuizAnswer, 3> Answers;
    int Right = 0; // the position of the right answer

    bool IsRight(int position) const { return position == Right; }
};

// Draws a quiz from the lines of the two files (an answer on each even line, its reply on
// the line after). Draws from the shared generator in this order: the right pair, the first
// wrong pair, the second wrong pair (again until it differs from the first), the right
// answer's position. Empty when there is no right pair or fewer than two wrong ones.
std::optional<TQuiz> DrawQuiz(const QStringList& correctLines, const QStringList& falseLines);

// Reads the two files and draws a quiz. A file that cannot be read, or too few pairs, is
// reported as a data fault naming the file, and the result is empty.
std::optional<TQuiz> LoadQuiz(const QString& correctFile, const QString& falseFile);
