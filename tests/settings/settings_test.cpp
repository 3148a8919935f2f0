#include "platform/random.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

TEST_F(SettingsTest, OnlyTheExactValueOffSwitchesSoundOff) {
    const struct {
        const char* line;
        bool off;
    } cases[] = {{"SOUND=on", false}, {"SOUND=off", false}, {"SOUND=Off", false},
                 {"SOUND=ON", false}, {"SOUND=OFF", true},  {"", true}};
    for (const auto& c : cases) {
        Write(kSettingsFileName, QByteArray("[Skorva]\n") + c.line + "\n");
        EXPECT_EQ(LoadSettings(dir.path()).SoundOff, c.off) << c.line;
    }
}

TEST_F(SettingsTest, FoldersAndTimingFromTheSettingsFile) {
    const QString local = root() + QStringLiteral("elev");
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
    EXPECT_EQ(s.PicsPath, root() + QStringLiteral("Bilder/")); // empty means the default
    EXPECT_EQ(s.CatastrophyPeriod, 16);
    EXPECT_EQ(s.CatastrophyRandom, 0);
}

TEST_F(SettingsTest, ThePopupOrderIsAShuffleOfAllFacts) {
    Write(QStringLiteral("Data/popup.txt"),
          "[INFO]\nPOPUP_COUNT=12\nPOPUP_RANDOM=2\nPOPUP_PERIOD=3\n[POPUP1]\n");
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
