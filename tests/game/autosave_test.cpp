// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave at each season change: a file that opens to the game as it was, none when the
// player switched it off, and never a broken file when the game is killed while saving.
#include "game/gamecontroller.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/savegame.h"
#include "village/village.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class Autosave : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings();
        Settings().GamePath = dir_.path() + QStringLiteral("/Game/");
        Settings().ChieftainName = QStringLiteral("Ragna");
        Settings().ChieftainFace = 3;
        Settings().Options.Autosave = true;
        RandSeed(852);
        game_.NewGame(0);
        game_.BeginSeason();
    }
    void TearDown() override { Settings() = saved_; }

    void PlaySeason() {
        game_.Village()->Reserve = 1.0e3L;
        game_.Game().CouncilHeld = true;
        game_.Game().DecisionsTaken = true;
        game_.EndSeason();
        ASSERT_FALSE(game_.FinishSeason());
        game_.AddSeasonRating();
    }
    // A game as a save writes it, byte by byte.
    static QByteArray Bytes(const TGameValues& values, const TVillage& village) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteGameDevice(buffer, values, village);
        return buffer.data();
    }

    QTemporaryDir dir_;
    TSettings saved_;
    TGameController game_;
};

} // namespace

TEST_F(Autosave, TheSeasonsAutosaveOpensToTheSameGameAndIsLeftAloneWhenSwitchedOff) {
    PlaySeason();
    PlaySeason();
    game_.Game().DecisionScore = 6;
    QString error;
    // The saved-games folder does not exist yet: it is made.
    ASSERT_TRUE(game_.Autosave(&error)) << error.toStdString();
    const QString file = dir_.path() + QStringLiteral("/Game/Autolagring.kvd");
    EXPECT_EQ(TGameController::AutosaveFile(), file);

    TGameValues values;
    TVillage village;
    ReadGameFile(file, values, village);
    EXPECT_EQ(values, game_.SaveValues());
    EXPECT_EQ(values.History.size(), 2U);
    EXPECT_EQ(values.DecisionScore, 6);
    EXPECT_EQ(Bytes(values, village), Bytes(game_.SaveValues(), *game_.Village()));

    // Switched off, the next change saves nothing: the last autosave stays as it was.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Settings().Options.Autosave = false;
    PlaySeason();
    ASSERT_TRUE(game_.Autosave(&error));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(Autosave, AFolderThatCannotBeMadeIsToldInNorwegian) {
    QFile plain(dir_.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    Settings().GamePath = dir_.path() + QStringLiteral("/plain/Game/");
    QString error;
    EXPECT_FALSE(game_.Autosave(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Spillet kunne ikke lagres automatisk")))
        << error.toStdString();
}

// A game killed at random moments while it saves season after season: whenever it dies, the
// autosave file is a whole game, and no older than the last save it told of.
TEST_F(Autosave, AGameKilledWhileSavingNeverLeavesABrokenAutosave) {
    const QString folder = dir_.path() + QStringLiteral("/Kills");
    const QString file = folder + QStringLiteral("/Autolagring.kvd");
    int checked = 0;
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        QProcess writer;
        writer.start(QStringLiteral(AUTOSAVE_WRITER), {folder});
        ASSERT_TRUE(writer.waitForStarted());
        // Let it get going (a few saves after the first), then kill it without warning at a
        // moment that differs each time.
        QByteArray told;
        while (told.count('\n') < 3 + kill && writer.waitForReadyRead(5000)) {
            told += writer.readAllStandardOutput();
        }
        QThread::usleep(static_cast<unsigned long>(Random(4000)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(5000));
        told += writer.readAllStandardOutput();
        const QList<QByteArray> lines = told.trimmed().split('\n');
        ASSERT_GE(lines.size(), 3);

        TGameValues values;
        TVillage village;
        ASSERT_NO_THROW(ReadGameFile(file, values, village)) << "broken after kill " << kill;
        // Never older than the last save it told of (it may have finished more since).
        EXPECT_GE(values.History.size(), lines.last().toULongLong()) << lines.last().toStdString();
        ++checked;
        // The next run starts a new game over the same file.
    }
    EXPECT_EQ(checked, 12);
    // Whatever a killed save left behind beside the file is no saved game the open dialog
    // would list.
    const QStringList games = QDir(folder).entryList({QStringLiteral("*.kvd")}, QDir::Files);
    EXPECT_EQ(games, QStringList{QStringLiteral("Autolagring.kvd")});
}
