// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten file "nothing.tpl": its bytes, the ranking rules and the list lines.
#include "screens/scorelist.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds one record in the file's layout: the name's bytes, a zero byte, then the score as four
// bytes with the least significant first, so 1234 (0x04D2) is written as D2 04 00 00.
QByteArray Entry(const QByteArray& name, std::int32_t score) {
    QByteArray bytes = name;
    bytes.append('\0');
    for (int i = 0; i < 4; ++i) {
        // Casting to unsigned before shifting keeps negative scores well defined: -3 becomes FD FF
        // FF FF.
        bytes.append(static_cast<char>((static_cast<std::uint32_t>(score) >> (8 * i)) & 0xFF));
    }
    return bytes;
}

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    // An unreadable or missing file gives an empty array, so the comparison that follows fails
    // instead of the test stopping here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list of ten named entries with the given scores.
TScoreList ListOf(const std::vector<std::int32_t>& scores) {
    // Names run H1, H2 and so on from 1. Fewer than ten scores leave the rest of the list to
    // FromBytes, which reads the missing entries as empty.
    QByteArray bytes;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        bytes += Entry("H" + QByteArray::number(static_cast<int>(i + 1)), scores[i]);
    }
    return TScoreList::FromBytes(bytes);
}

} // namespace

TEST(ScoreList, FreshInstallationWritesOneEntryAndNineEmptyOnesByteForByte) {
    QTemporaryDir dir;
    // The folder does not exist yet, so UpdateScoreFile has to create it before the file can be
    // read back below.
    const QString folder = dir.path() + QStringLiteral("/Game/"); // not there yet
    TScoreList list;
    EXPECT_TRUE(UpdateScoreFile(folder, QStringLiteral("Åsa"), 1234, list));

    // Å is written as one cp1252 byte, not as UTF-8.
    QByteArray expected = Entry("\xC5sa", 1234); // cp1252 Å
    for (int i = 0; i < 9; ++i) {
        expected += Entry("", 0);
    }
    EXPECT_EQ(ReadAll(folder + kScoreFileName), expected);
    // "Åsa" takes 3 bytes plus the zero byte plus 4 score bytes, which is 8. Each empty entry is a
    // zero byte and four score bytes, 5 in all.
    EXPECT_EQ(expected.size(), 4 + 4 + 9 * 5);
}

TEST(ScoreList, MemoLinesArePaddedAndTheTenthHasNoExtraSpace) {
    TScoreList list = ListOf({98765, 400, 5, -3});
    const QStringList lines = list.Lines();
    ASSERT_EQ(lines.size(), 10);
    // The rank and the right-aligned score take 11 characters together, so "10." leaves one fewer
    // space before its 0 than "5." does. Three spaces come before the name.
    EXPECT_EQ(lines[0], "1.    98765   H1");
    EXPECT_EQ(lines[1], "2.      400   H2");
    EXPECT_EQ(lines[2], "3.        5   H3");
    EXPECT_EQ(lines[3], "4.       -3   H4");
    EXPECT_EQ(lines[4], "5.        0   ");
    EXPECT_EQ(lines[9], "10.       0   ");
}

TEST(ScoreList, EqualScoresDoNotPassAndTheFileIsWrittenEvenUnchanged) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    const TScoreList full = ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    full.Save(folder + kScoreFileName);
    const QByteArray before = ReadAll(folder + kScoreFileName);

    TScoreList list;
    // A score equal to the tenth one does not enter the list, yet the file is still rewritten with
    // the same bytes.
    EXPECT_FALSE(UpdateScoreFile(folder, QStringLiteral("Sist"), 50, list));
    EXPECT_EQ(ReadAll(folder + kScoreFileName), before);

    EXPECT_TRUE(UpdateScoreFile(folder, QStringLiteral("Ny"), 700, list));
    // Entries are counted from 0. The new 700 goes below the 700 already listed, so H4 to H9 move
    // down one place and H10 with 50 falls off.
    EXPECT_EQ(list.Entry(2), (TScoreEntry{"H3", 700})) << "the older entry stays above";
    EXPECT_EQ(list.Entry(3), (TScoreEntry{"Ny", 700}));
    EXPECT_EQ(list.Entry(9), (TScoreEntry{"H9", 100})) << "the last one dropped out";
    TScoreList reread;
    ASSERT_TRUE(reread.Load(folder + kScoreFileName));
    // Reading the file back must give the same bytes as the list in memory.
    EXPECT_EQ(reread.ToBytes(), list.ToBytes());
}

TEST(ScoreList, RemovingTheThirdEntryMovesTheRestUp) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50}).Save(folder + kScoreFileName);

    EXPECT_FALSE(RemoveScoreEntry(folder, QStringLiteral("H3"), 701))
        << "name and score must match";
    EXPECT_TRUE(RemoveScoreEntry(folder, QStringLiteral("H3"), 700));
    TScoreList list;
    list.Load(folder + kScoreFileName);
    EXPECT_EQ(list.Entry(1), (TScoreEntry{"H2", 800}));
    EXPECT_EQ(list.Entry(2), (TScoreEntry{"H4", 600}));
    EXPECT_EQ(list.Entry(8), (TScoreEntry{"H10", 50}));
    // After the removal the last place is left as a default, empty entry.
    EXPECT_EQ(list.Entry(9), TScoreEntry{});

    // A folder with no score file gives false.
    EXPECT_FALSE(
        RemoveScoreEntry(dir.path() + QStringLiteral("/none/"), QStringLiteral("H1"), 900));
}

TEST(ScoreList, ShortOrDamagedFileReadsMissingEntriesAsEmpty) {
    // Two whole entries, then a name without its zero byte or score.
    const QByteArray bytes = Entry("Eirik", 300) + Entry("Gyda", 200) + QByteArray("Hal");
    const TScoreList list = TScoreList::FromBytes(bytes);
    EXPECT_EQ(list.Entry(0), (TScoreEntry{"Eirik", 300}));
    EXPECT_EQ(list.Entry(1), (TScoreEntry{"Gyda", 200}));
    EXPECT_EQ(list.Entry(2), (TScoreEntry{"Hal", 0}));
    for (int i = 3; i < TScoreList::kEntryCount; ++i) {
        EXPECT_EQ(list.Entry(i), TScoreEntry{});
    }
    // A score cut short reads as 0.
    EXPECT_EQ(TScoreList::FromBytes(QByteArray("Ulv\0\x05\x00", 6)).Entry(0),
              (TScoreEntry{"Ulv", 0}));
    // Empty input still gives ten empty entries of 5 bytes each, 50 bytes.
    EXPECT_EQ(TScoreList::FromBytes(QByteArray()).ToBytes().size(), 50);
}
