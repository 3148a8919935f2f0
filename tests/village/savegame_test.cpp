// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"
#include "village/history.h"
#include "village/savegame.h"
#include "village/village.h"
#include "village/villagestream.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Uses EXPECT rather than ASSERT so the helper can return a value; a file that fails to open is
// recorded as a failure, and the test carries on with whatever readAll gives back.
QByteArray ReadAll(const QString& name) {
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// ASSERT_TRUE in a void helper returns only from the helper, so the caller goes on after a failed
// open. The QFile closes when it leaves scope, which flushes the bytes before anyone reads them
// back.
void WriteAll(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Compares only the first 10 bytes of each value's storage, so any bytes after them don't count.
// The comparison is bitwise, so a NaN equals itself here, which == would not give.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Everything of a village the file holds, compared field by field.
void ExpectSameVillage(const TVillage& a, const TVillage& b) {
    // Asserts the counts first so the loops below never index past the end of the shorter list.
    ASSERT_EQ(a.PersonCount(), b.PersonCount());
    for (int i = 0; i < a.PersonCount(); ++i) {
        EXPECT_EQ(a.Persons(i)->Sex, b.Persons(i)->Sex);
        EXPECT_EQ(a.Persons(i)->Age, b.Persons(i)->Age);
        EXPECT_EQ(a.Persons(i)->Name, b.Persons(i)->Name);
        EXPECT_EQ(a.Persons(i)->WorkKind, b.Persons(i)->WorkKind);
    }
    ASSERT_EQ(a.DeadCount(), b.DeadCount());
    for (int i = 0; i < a.DeadCount(); ++i) {
        EXPECT_EQ(a.Dead(i)->Age, b.Dead(i)->Age);
        EXPECT_EQ(a.Dead(i)->Sex, b.Dead(i)->Sex);
    }
    EXPECT_EQ(a.Animals, b.Animals);
    EXPECT_EQ(a.Season, b.Season);
    EXPECT_EQ(a.Year, b.Year);
    EXPECT_TRUE(SameBits(a.Food, b.Food));
    EXPECT_TRUE(SameBits(a.Reserve, b.Reserve));
    // The float fields are compared by their 4 bytes rather than with ==, so a round trip must
    // keep the exact bits.
    EXPECT_EQ(std::memcmp(&a.Health, &b.Health, 4), 0);
    EXPECT_EQ(std::memcmp(&a.FieldGrowth, &b.FieldGrowth, 4), 0);
    EXPECT_EQ(std::memcmp(&a.RatingSum, &b.RatingSum, 4), 0);
    EXPECT_EQ(a.GoodsIncome, b.GoodsIncome);
    EXPECT_EQ(a.Trade, b.Trade);
}

// Each test gets a fresh temporary folder, removed with the fixture; File builds a path inside it,
// so tests never share files.
class SaveGame : public ::testing::Test {
  protected:
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

// With seed 1 and country 1 the village is fixed, so the whole file has a known size. The layout
// is: 8 header bytes, the name one byte per character plus a zero end, five 4-byte little-endian
// words from byte 12, one byte at 32, a 16-bit person count, then the persons.
TEST_F(SaveGame, ANewGameIs289BytesInTheFileLayout) {
    RandSeed(1);
    const auto village = TVillage::CreateForCountry(1);
    TGameValues values;
    values.ChieftainName = QStringLiteral("Åse");
    values.ChieftainFace = 7;
    WriteGameFile(File("new.kvd"), values, *village);

    const QByteArray bytes = ReadAll(File("new.kvd"));
    ASSERT_EQ(bytes.size(), 289);
    EXPECT_EQ(bytes.left(8), QByteArray("Village\0", 8));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray("\xc5se\0", 4));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("\x07\0\0\0", 4));
    EXPECT_EQ(bytes.mid(32, 3), QByteArray("\0\x25\0", 3));         // not traded; 37 persons
    EXPECT_EQ(bytes.mid(35, 7), QByteArray("\0\x30Tor\0\0", 7));    // male, 48, "Tor", no work
    // 0x54 0x03 read as little-endian gives 0x0354 = 852.
    EXPECT_EQ(bytes.mid(289 - 67, 3), QByteArray("\0\x54\x03", 3)); // autumn, year 852
}

TEST_F(SaveGame, SaveThenOpenRestoresTheGameExactly) {
    // Cycles every work kind through the persons and runs six season changes, so many fields
    // differ from a new village before the round trip.
    RandSeed(12);
    auto village = TVillage::CreateForCountry(2);
    for (int i = 0; i < village->PersonCount(); ++i) {
        village->Persons(i)->WorkKind = static_cast<std::uint8_t>(i % kWorkKindCount);
    }
    for (int s = 0; s < 6; ++s) {
        village->ChangeSeason();
        village->AddRating(0.37f);
    }
    village->Slaughter(1, 0, 1, 0); // meat waiting in the pot

    const TGameValues values{QStringLiteral("Bjørn"), 11, -4, 2, 17, 3, true, {}};
    WriteGameFile(File("game.kvd"), values, *village);

    TVillage opened;
    opened.SetMark(vmVisit); // marks are not in the file: the running village keeps its own
    TGameValues read;
    ReadGameFile(File("game.kvd"), read, opened);
    EXPECT_EQ(read, values);
    ExpectSameVillage(opened, *village);
    EXPECT_TRUE(opened.Marks[vmVisit]);
}

TEST_F(SaveGame, ADamagedFileChangesNothing) {
    RandSeed(4);
    // The good file comes from seed 4 and country 0, and crafted below rebuilds the same village.
    const auto saved = TVillage::CreateForCountry(0);
    WriteGameFile(File("good.kvd"), {QStringLiteral("Ole"), 1, 2, 3, 4, 5, false, {}}, *saved);
    const QByteArray good = ReadAll(File("good.kvd"));

    // The running game: another village, brought in through a file of its own.
    RandSeed(5);
    const auto before = TVillage::CreateForCountry(2);
    before->ChangeSeason();
    // The running village is loaded from a file, so every field it has is one the file holds, and
    // ExpectSameVillage can compare it to before exactly.
    TVillage running;
    TGameValues ignored;
    WriteGameFile(File("running.kvd"), {}, *before);
    ReadGameFile(File("running.kvd"), ignored, running);

    // The header compare is case-sensitive, so a lowercase first letter gives the wrong-format
    // error and not the damaged-file one.
    const QByteArray lowerHeader = QByteArray("village") + good.mid(7);
    QByteArray badSeason = good, badWork = good, badSex = good;
    // Byte 222 is the season, byte 41 the first person's work kind and byte 35 that person's sex,
    // as the layout test shows; each gets a value the reader must refuse.
    badSeason[289 - 67] = 4;
    badWork[41] = 5;
    badSex[35] = 2;
    struct Case {
        QByteArray bytes;
        QString message;
    };
    std::vector<Case> cases = {{lowerHeader, QStringLiteral("Feil filformat")},
                               {badSeason, kFileDamaged},
                               {badWork, kFileDamaged},
                               {badSex, kFileDamaged}};
    // Values no game writes: each crafted into a file of its own.
    const auto crafted = [&](const std::function<void(TVillage&)>& change) {
        // Reseeding makes each crafted village the same as the good one except for the one changed
        // field.
        RandSeed(4);
        auto village = TVillage::CreateForCountry(0);
        change(*village);
        WriteGameFile(File("crafted.kvd"), {}, *village);
        return ReadAll(File("crafted.kvd"));
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    for (const auto& change : std::vector<std::function<void(TVillage&)>>{
             [](TVillage& v) { v.Food = 1.0e30L; }, [&](TVillage& v) { v.Food = inf; },
             [](TVillage& v) { v.Reserve = std::nanl(""); }, [](TVillage& v) { v.Reserve = -1.0L; },
             [](TVillage& v) { v.Health = std::numeric_limits<float>::infinity(); },
             [](TVillage& v) { v.Health = std::nanf(""); },
             [](TVillage& v) { v.FieldGrowth = 3.0e38f; },
             [](TVillage& v) { v.RatingSum = -0.5f; }}) {
        cases.push_back({crafted(change), kFileDamaged});
    }
    // Every cut from 0 to 288 bytes must fail. The longer cuts end inside the body, so they report
    // damage.
    for (int length = 0; length < good.size(); ++length) {
        // Up to seven bytes the header itself is cut; "Village" without its zero byte still
        // reads as the header, since the end of the file ends a string.
        cases.push_back({good.left(length), length < 7 ? kWrongFileFormat : kFileDamaged});
    }

    for (const Case& c : cases) {
        WriteAll(File("bad.kvd"), c.bytes);
        // Starts from values unlike any in the files, so a read that wrote some fields before
        // failing would show up.
        TGameValues values{QStringLiteral("Uendret"), 9, 9, 9, 9, 9, true, {}};
        const TGameValues valuesBefore = values;
        try {
            ReadGameFile(File("bad.kvd"), values, running);
            ADD_FAILURE() << "no error for " << c.bytes.size() << " bytes";
        } catch (const EVillageFileError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.bytes.size() << " bytes";
        }
        // Reading is all or nothing: a failure leaves both the game values and the running village
        // as they were.
        EXPECT_EQ(values, valuesBefore);
        ExpectSameVillage(running, *before);
    }
}

TEST_F(SaveGame, FilesThatCannotBeOpenedOrCreatedSaySo) {
    TVillage v;
    TGameValues values;
    // A missing file and a folder that does not exist give the open error, a different exception
    // from EVillageFileError.
    EXPECT_THROW(ReadGameFile(File("missing.kvd"), values, v), EFileOpenError);
    EXPECT_THROW(WriteGameFile(File("no/such/folder/x.kvd"), values, v), EFileOpenError);
}

TEST_F(SaveGame, AStringWithoutItsZeroByteEndsAtTheEndOfTheFile) {
    // 11 bytes: the 8-byte header that the stream's constructor consumes, then "Tor" with no zero
    // byte.
    WriteAll(File("cut.kvd"), QByteArray("Village\0Tor", 11));
    TVillageStream stream(File("cut.kvd"), TVillageStream::TMode::Read);
    EXPECT_EQ(stream.ReadString(), QStringLiteral("Tor"));
    try {
        // No bytes are left, so reading a 4-byte word must throw the damaged-file error.
        stream.ReadLong();
        FAIL();
    } catch (const EVillageFileError& e) {
        EXPECT_EQ(e.Message(), kFileDamaged);
    }
}

namespace {

TReignHistory TwoSeasons() {
    TSeasonHistory autumn;
    autumn.Persons = {3, 8, 9, 8, 6, 3};
    autumn.Animals = {4, 4, 3, 5};
    autumn.Slaughtered = {1, 3, 4, 6};
    autumn.Gathered = 12.5f;
    autumn.Harvest = 20.0f;
    autumn.Available = 40.25f;
    autumn.Need = 23.3f;
    autumn.Reserve = 16.95f;
    autumn.Health = 1.72f;
    autumn.Goods = {1, 1, 1, 4, 2, 1};
    autumn.Rating = 1.86f;
    autumn.DecisionScore = 3;
    // Winter starts as a copy of autumn, so the two entries differ only in the fields set below.
    TSeasonHistory winter = autumn;
    winter.Season = ssWinter;
    winter.Marks = 1U << vmFire;
    winter.FireLoss = 8.5f;
    winter.PersonsDied = 2;
    winter.AnimalsBorn = {5, 6, 2, 6};
    winter.Traded = true;
    return {autumn, winter};
}

} // namespace

TEST_F(SaveGame, TheHistoryComesAfterTheVillageAndOlderReadersStopBeforeIt) {
    RandSeed(7);
    const auto village = TVillage::CreateForCountry(2);
    TGameValues values{QStringLiteral("Åse"), 2, 5, 1, 3, 4, false, TwoSeasons()};
    WriteGameFile(File("with.kvd"), values, *village);
    TGameValues plainValues = values;
    // The same game with the history cleared gives the plain layout that the file with a history
    // must begin with.
    plainValues.History.clear();
    WriteGameFile(File("plain.kvd"), plainValues, *village);

    // Without a history the file is exactly the plain layout; with one, the same bytes and a
    // block after them.
    const QByteArray with = ReadAll(File("with.kvd"));
    const QByteArray plain = ReadAll(File("plain.kvd"));
    EXPECT_GT(with.size(), plain.size());
    EXPECT_TRUE(with.startsWith(plain));

    // A reader that knows only the plain fields reads the file with a history as before.
    {
        TVillageStream stream(File("with.kvd"), TVillageStream::TMode::Read);
        EXPECT_EQ(stream.ReadString(), QStringLiteral("Åse"));
        // Skips the five words and the one byte of game values by hand, as a reader of the plain
        // fields would, then reads the village straight from the stream.
        for (int i = 0; i < 5; ++i) {
            stream.ReadLong();
        }
        stream.ReadByte();
        TVillage read;
        read.LoadFromStream(stream);
        ExpectSameVillage(read, *village);
    }

    TGameValues read;
    TVillage opened;
    ReadGameFile(File("with.kvd"), read, opened);
    EXPECT_EQ(read, values);
    ExpectSameVillage(opened, *village);

    TGameValues readPlain;
    // Seeds a non-empty history so the test proves the read replaces it rather than leaving it
    // alone.
    readPlain.History = TwoSeasons(); // replaced by the file's (empty) history
    ReadGameFile(File("plain.kvd"), readPlain, opened);
    EXPECT_TRUE(readPlain.History.empty());
}

TEST_F(SaveGame, AnUnknownOrDamagedTailLeavesTheGameAndAnEmptyHistory) {
    RandSeed(8);
    const auto village = TVillage::CreateForCountry(0);
    WriteGameFile(File("full.kvd"), {QStringLiteral("Eir"), 0, 0, 0, 0, 0, true, TwoSeasons()},
                  *village);
    WriteGameFile(File("plain.kvd"), {QStringLiteral("Eir"), 0, 0, 0, 0, 0, true, {}}, *village);
    const QByteArray full = ReadAll(File("full.kvd"));
    const QByteArray plain = ReadAll(File("plain.kvd"));
    QByteArray laterVersion = full;
    // plain.size() is where the tail begins; after the 8-byte "History" tag with its zero end
    // comes the version word, whose first byte is set to 2.
    laterVersion[plain.size() + 8] = 2; // the version word after the tag
    const struct {
        const char* name;
        QByteArray bytes;
    } tails[] = {
        {"another program's bytes", plain + QByteArray("extra data\n")},
        {"a history cut short", full.left(full.size() - 5)},
        {"a later version", laterVersion},
        {"a tag alone", plain + QByteArray("History", 8)},
    };
    for (const auto& tail : tails) {
        SCOPED_TRACE(tail.name);
        WriteAll(File("tail.kvd"), tail.bytes);
        TGameValues read;
        TVillage opened;
        // Each tail must read without an error, keep the plain fields and give an empty history.
        // ASSERT stops the test at the first tail that throws.
        ASSERT_NO_THROW(ReadGameFile(File("tail.kvd"), read, opened));
        EXPECT_TRUE(read.History.empty());
        EXPECT_EQ(read.ChieftainName, QStringLiteral("Eir"));
        ExpectSameVillage(opened, *village);
    }
}
