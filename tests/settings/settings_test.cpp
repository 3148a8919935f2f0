// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/inifile.h"
#include "platform/random.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Write creates any missing folders before writing, and root() always ends with a separator, so
// names can simply be appended to it.
class SettingsTest : public ::testing::Test {
  protected:
    void Write(const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root() + name).path());
        QFile f(root() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString root() const { return dir.path() + QLatin1Char('/'); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsTest, WithoutFilesEveryValueTakesItsDefault) {
    // Given a single folder, every path is taken from it: the local path is the folder itself and
    // the others are fixed subfolders. Sound starts off, and there are no popups.
    const TSettings s = LoadSettings(dir.path());
    EXPECT_EQ(s.ProgramFolder, root());
    EXPECT_EQ(s.LocalPath, root());
    EXPECT_EQ(s.SoundPath, root() + QStringLiteral("Sound/"));
    EXPECT_EQ(s.PicsPath, root() + QStringLiteral("Bilder/"));
    EXPECT_EQ(s.DataPath, root() + QStringLiteral("Data/"));
    EXPECT_EQ(s.HtmlPath, root() + QStringLiteral("Html/"));
    EXPECT_EQ(s.BookmPath, root() + QStringLiteral("Bookm/"));
    EXPECT_EQ(s.GamePath, root() + QStringLiteral("Game/"));
    EXPECT_TRUE(s.SoundOff);
    EXPECT_EQ(s.CatastrophyPeriod, 0);
    EXPECT_EQ(s.PopupCount, 0);
    EXPECT_TRUE(s.PopupOrder.isEmpty());
    EXPECT_TRUE(s.ChieftainName.isEmpty());
}

// Only the exact upper-case OFF and a missing key turn sound off; lower or mixed case leaves it
// on.
TEST_F(SettingsTest, OnlyTheExactValueOffSwitchesSoundOff) {
    const struct {
        const char* line;
        bool off;
    } cases[] = {{"SOUND=on", false}, {"SOUND=off", false}, {"SOUND=Off", false},
                 {"SOUND=ON", false}, {"SOUND=OFF", true},  {"", true}};
    for (const auto& c : cases) {
        // Each case overwrites the same file, so no value is left over from the case before.
        Write(kSettingsFileName, QByteArray("[Skorva]\n") + c.line + "\n");
        EXPECT_EQ(LoadSettings(dir.path()).SoundOff, c.off) << c.line;
    }
}

TEST_F(SettingsTest, FoldersAndTimingFromTheSettingsFile) {
    const QString local = root() + QStringLiteral("elev");
    // The lower-case section name is still found. A trailing backslash on SOUNDPATH becomes a
    // slash. "0x10" is read as hex 16, and the non-number "mange" is read as 0.
    Write(kSettingsFileName, QStringLiteral("[skorva]\n"
                                            "LOCALPATH=%1\n"
                                            "SOUNDPATH=lyd\\\n"
                                            "PICSPATH=\n"
                                            "CATASTROPHY_PERIOD=0x10\n"
                                            "CATASTROPHY_RANDOM=mange\n")
                                 .arg(local)
                                 .toUtf8());
    const TSettings s = LoadSettings(dir.path());
    EXPECT_EQ(s.LocalPath, local + QStringLiteral("/"));
    // Written without a final separator, LOCALPATH still holds the per-user folders.
    EXPECT_EQ(s.BookmPath, local + QStringLiteral("/Bookm/"));
    EXPECT_EQ(s.GamePath, local + QStringLiteral("/Game/"));
    EXPECT_EQ(s.SoundPath, root() + QStringLiteral("lyd/"));
    // An empty value counts as missing, so the default applies.
    EXPECT_EQ(s.PicsPath, root() + QStringLiteral("Bilder/")); // empty means the default
    EXPECT_EQ(s.CatastrophyPeriod, 16);
    EXPECT_EQ(s.CatastrophyRandom, 0);
}

TEST_F(SettingsTest, ThePopupOrderIsAShuffleOfAllFacts) {
    Write(QStringLiteral("Data/popup.txt"),
          "[INFO]\nPOPUP_COUNT=12\nPOPUP_RANDOM=2\nPOPUP_PERIOD=3\n[POPUP1]\n");
    // The fixed seed makes the shuffle repeat. After sorting, the comparison checks only that each
    // of POPUP1 to POPUP12 appears exactly once, whatever the order.
    RandSeed(8);
    const TSettings s = LoadSettings(dir.path());
    EXPECT_EQ(s.PopupRandom, 2);
    EXPECT_EQ(s.PopupPeriod, 3);
    ASSERT_EQ(s.PopupOrder.size(), 12);
    QStringList sorted = s.PopupOrder;
    std::sort(sorted.begin(), sorted.end());
    QStringList expected;
    for (int i = 1; i <= 12; ++i) {
        expected.append(QStringLiteral("POPUP%1").arg(i));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(s.PopupOrder.first(), QStringLiteral("POPUP1")); // this seed moves it

    Write(QStringLiteral("Data/popup.txt"), "[INFO]\nPOPUP_COUNT=1\n");
    // With a count of 1 the only possible order is POPUP1.
    EXPECT_EQ(LoadSettings(dir.path()).PopupOrder, QStringList{QStringLiteral("POPUP1")});
}

TEST_F(SettingsTest, APopupCountBeyondItsLimitIsAFaultNotAnAllocation) {
    const struct {
        const char* count;
        int popups;
        bool fault;
    } cases[] = {{"1000", 1000, false}, {"1001", 0, true}, {"2000000000", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Write(QStringLiteral("Data/popup.txt"),
              QByteArray("[INFO]\nPOPUP_COUNT=") + c.count + "\n");
        const TSettings s = LoadSettings(dir.path());
        EXPECT_EQ(s.PopupOrder.size(), c.popups);
        EXPECT_EQ(s.Faults.size(), c.fault ? 1 : 0);
        if (c.fault) {
            EXPECT_EQ(s.Faults.value(0),
                      QStringLiteral("Feil i popup.txt: POPUP_COUNT kan være høyst 1000, men er "
                                     "%1. Spillet viser ingen små fakta.")
                          .arg(QString::fromLatin1(c.count)));
        }
    }
}

TEST_F(SettingsTest, TheSystemAndUserFilesOverrideSingleValuesAndUserFilesGoToTheUserFolder) {
    // The game folder's file is read first, then each overlay file in turn, and a later value
    // replaces an earlier one. So CATASTROPHY_PERIOD 2 becomes 4 and SOUND=ON becomes OFF. The
    // missing overlay file is skipped. Data comes from the game folder, while Game and Bookm come
    // from the user folder.
    Write(QStringLiteral("game/") + kSettingsFileName,
          "[Skorva]\nSOUND=ON\nCATASTROPHY_PERIOD=2\n[Market]\nLISTENPORT=5555\n");
    Write(QStringLiteral("etc/skorva.ini"), "[Skorva]\nCATASTROPHY_PERIOD=4\n");
    Write(QStringLiteral("config/skorva.ini"), "[Skorva]\nSOUND=OFF\n");
    TSettingsPlaces places{root() + QStringLiteral("game"),
                           {root() + QStringLiteral("etc/skorva.ini"),
                            root() + QStringLiteral("missing.ini"),
                            root() + QStringLiteral("config/skorva.ini")},
                           root() + QStringLiteral("home/valdrask/"),
                           root() + QStringLiteral("config/skorva.ini")};
    TSettings s = LoadSettings(places);
    EXPECT_TRUE(s.SoundOff);
    EXPECT_EQ(s.CatastrophyPeriod, 4);
    EXPECT_EQ(s.DataPath, root() + QStringLiteral("game/Data/"));
    EXPECT_EQ(s.GamePath, root() + QStringLiteral("home/valdrask/Game/"));
    EXPECT_EQ(s.BookmPath, root() + QStringLiteral("home/valdrask/Bookm/"));
    // Other modules read the same layers: the markets see the user's port.
    Write(QStringLiteral("config/skorva.ini"), "[Skorva]\nSOUND=OFF\n[market]\nlistenport=6000\n");
    // Section and key names are matched without regard to case, so the lower-case [market] and
    // listenport in the last layer are found under "Market" and "LISTENPORT".
    EXPECT_EQ(ReadSettingsFiles(s).ReadIniInteger(QStringLiteral("Market"),
                                                  QStringLiteral("LISTENPORT"), 0),
              6000);

    // A school's shared folder named in the system file wins over the per-user default;
    // a relative one is taken from the game folder.
    Write(QStringLiteral("etc/skorva.ini"),
          "[Skorva]\nGAMEPATH=/srv/skole/spill\nLOCALPATH=lokal\n");
    // An absolute GAMEPATH is used as written, with a separator added at the end. A relative
    // LOCALPATH is resolved against the game folder.
    s = LoadSettings(places);
    EXPECT_EQ(s.GamePath, QStringLiteral("/srv/skole/spill/"));
    EXPECT_EQ(s.BookmPath, root() + QStringLiteral("game/lokal/Bookm/"));
}

TEST_F(SettingsTest, TheGameFolderIsBesideTheBinaryOrInstalledUnderTheDataFolder) {
    // The XDG variables point the user's config and data folders into the temporary folder, so the
    // expected paths can be built from root().
    qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("cfg")).toUtf8());
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("data")).toUtf8());
    // An installed tree: bin/skorva and share/valdrask/skorva.ini.
    Write(QStringLiteral("usr/share/valdrask/") + kSettingsFileName, "[Skorva]\n");
    QDir().mkpath(root() + QStringLiteral("usr/bin"));
    // With no settings file beside the binary, the game folder is found in share/valdrask next to
    // the bin folder. The overlays are the built-in system file and then the user's config file.
    TSettingsPlaces places = GamePlaces(root() + QStringLiteral("usr/bin"));
    EXPECT_EQ(places.GameFolder, root() + QStringLiteral("usr/share/valdrask/"));
    EXPECT_EQ(places.OverlayFiles,
              (QStringList{QStringLiteral(VALDRASK_SYSTEM_SETTINGS_FILE),
                           root() + QStringLiteral("cfg/valdrask/skorva.ini")}));
    EXPECT_EQ(places.UserFolder, root() + QStringLiteral("data/valdrask/"));

    // The build tree: skorva.ini beside the binary.
    Write(QStringLiteral("build/game/") + kSettingsFileName, "[Skorva]\n");
    EXPECT_EQ(GamePlaces(root() + QStringLiteral("build/game")).GameFolder,
              root() + QStringLiteral("build/game/"));
    // The variables are cleared so that later tests see the real environment.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(SettingsTest, ThePlayersOptionsSurviveARestartAndTheRestOfHisFileStays) {
    Write(QStringLiteral("game/") + kSettingsFileName, "[Skorva]\nSOUND=ON\nMUTE=ON\n");
    Write(QStringLiteral("etc/skorva.ini"), "[Skorva]\nAUTOSAVE=OFF\n");
    const QByteArray own = "; mine\r\n[Market]\nLISTENPORT=6000\n[skorva]\n"
                           "; the volume I like\nmusicvolume = 20\nCATASTROPHY_PERIOD=4\n\n"
                           "[Market4]\nIP=10.1.2.3\n";
    Write(QStringLiteral("config/valdrask/skorva.ini"), own);
    const QString user = root() + QStringLiteral("config/valdrask/skorva.ini");
    const TSettingsPlaces places{root() + QStringLiteral("game"),
                                 {root() + QStringLiteral("etc/skorva.ini"), user},
                                 root() + QStringLiteral("home/"),
                                 user};
    TSettings s = LoadSettings(places);
    EXPECT_EQ(s.UserSettingsFile, user);
    // Each layer gives its value: the game folder's mute, the machine's autosave, the user's
    // music volume.
    EXPECT_EQ(s.Options, (TOptions{20, 100, 100, true, true, false}));

    const TOptions chosen{35, 0, 80, false, false, true};
    QString error;
    // SaveOptions rewrites only the user's file. The restart that follows must keep the other
    // keys, such as CATASTROPHY_PERIOD and the Market4 address.
    ASSERT_TRUE(SaveOptions(s.UserSettingsFile, chosen, &error)) << error.toStdString();
    s = LoadSettings(places);
    EXPECT_EQ(s.Options, chosen);
    EXPECT_EQ(s.CatastrophyPeriod, 4);
    EXPECT_EQ(ReadSettingsFiles(s).ReadIniString(QStringLiteral("Market4"), QStringLiteral("IP"),
                                                 QString()),
              QStringLiteral("10.1.2.3"));
    // Saved twice, each key is still there once, in the user's own section, beside his comments.
    ASSERT_TRUE(SaveOptions(s.UserSettingsFile, TOptions{}, &error));
    EXPECT_EQ(LoadSettings(places).Options, TOptions{});
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // CRLF becomes LF. An existing key is rewritten in its place in upper case without spaces.
    // Missing keys are appended after the section's last key and before the blank line, so saving
    // again finds and replaces them rather than adding them twice.
    EXPECT_EQ(text, QStringLiteral("; mine\n[Market]\nLISTENPORT=6000\n[skorva]\n"
                                   "; the volume I like\nMUSICVOLUME=100\nCATASTROPHY_PERIOD=4\n"
                                   "SPEECHVOLUME=100\nEFFECTSVOLUME=100\nMUTE=OFF\n"
                                   "FULLSCREEN=ON\nAUTOSAVE=ON\n\n[Market4]\nIP=10.1.2.3\n"));
}

TEST_F(SettingsTest, OptionsTheReaderCannotUnderstandKeepTheirDefaults) {
    const struct {
        const char* lines;
        TOptions expected;
    } cases[] = {
        {"", TOptions{}},
        {"MUSICVOLUME=150\nSPEECHVOLUME=-5\nEFFECTSVOLUME=x",
         TOptions{100, 0, 100, false, true, true}},
        {"MUTE=on\nFULLSCREEN=Off\nAUTOSAVE=off", TOptions{100, 100, 100, true, false, false}},
        {"MUTE=ja\nFULLSCREEN=1\nAUTOSAVE=", TOptions{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(OptionsFrom(TIniFile::FromText(QStringLiteral("[Skorva]\n") +
                                                 QString::fromUtf8(c.lines))),
                  c.expected);
    }
    // A file with no such section gets one; an empty file gets only that.
    EXPECT_EQ(WithOptions(QStringLiteral("[Market]\nMARKETS=4"), TOptions{}),
              QStringLiteral("[Market]\nMARKETS=4\n\n[Skorva]\nMUSICVOLUME=100\n"
                             "SPEECHVOLUME=100\nEFFECTSVOLUME=100\nMUTE=OFF\nFULLSCREEN=ON\n"
                             "AUTOSAVE=ON\n"));
    EXPECT_TRUE(WithOptions(QString(), TOptions{}).startsWith(QStringLiteral("[Skorva]\n")));
}

TEST_F(SettingsTest, OptionsThatCannotBeWrittenAreAFaultToldInNorwegian) {
    Write(QStringLiteral("plain"), "a file, not a folder");
    QString error;
    // The file's parent is a plain file, so no folder can be made for it. The error text names the
    // failure in Norwegian.
    EXPECT_FALSE(SaveOptions(root() + QStringLiteral("plain/skorva.ini"), TOptions{}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Kunne ikke lagre innstillingene")))
        << error.toStdString();
    // An empty path also fails.
    EXPECT_FALSE(SaveOptions(QString(), TOptions{}, &error));
}
