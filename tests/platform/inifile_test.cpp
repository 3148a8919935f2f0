// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/inifile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One shared text covers a comment line, padded keys and values, a key repeated in another case,
// an empty value, a section repeated in another case and CRLF line ends in the last section.
const TIniFile kIni =
    TIniFile::FromText(QStringLiteral("; a comment line\n"
                                      "[Skorva]\n"
                                      "  Sound = ON  \n"
                                      "sound=second value loses\n"
                                      ";SOUNDPATH=commented out\n"
                                      "EMPTY=\n"
                                      "HEX=0x10\n"
                                      "HEXUPPER=0X1f\n"
                                      "BAREHEX=0x\n"
                                      "BADHEX=0xZZ\n"
                                      "NEG=-5\n"
                                      "TEXT=abc\n"
                                      "HUGE=99999999999\n"
                                      "ALLBITS=0xFFFFFFFF\n"
                                      "[skorva]\n"
                                      "LATER=a second section of the same name is never read\n"
                                      "[Market]\r\n"
                                      "LISTENPORT=5555\r\n"));

} // namespace

// Section and key match ignoring case and the first match wins: "  Sound = ON  " gives "ON", not
// "second value loses".
TEST(IniFile, NamesIgnoreCaseValuesAreTrimmedAndTheFirstMatchWins) {
    EXPECT_EQ(kIni.ReadIniString(QStringLiteral("SKORVA"), QStringLiteral("sound"), QString()),
              QStringLiteral("ON"));
    // A line starting with ';' is a comment, so SOUNDPATH is absent and the default comes back.
    EXPECT_EQ(kIni.ReadIniString(QStringLiteral("Skorva"), QStringLiteral("SOUNDPATH"),
                                 QStringLiteral("default")),
              QStringLiteral("default"));
    // LATER sits only in the second [skorva], which is never read.
    EXPECT_EQ(kIni.ReadIniString(QStringLiteral("Skorva"), QStringLiteral("LATER"),
                                 QStringLiteral("default")),
              QStringLiteral("default"));
    // A key present with nothing after '=' yields an empty string, not the default.
    EXPECT_EQ(kIni.ReadIniString(QStringLiteral("Skorva"), QStringLiteral("EMPTY"),
                                 QStringLiteral("default")),
              QString());
    // The \r\n ends of the Market lines do not stop 5555 from parsing as an integer.
    EXPECT_EQ(kIni.ReadIniInteger(QStringLiteral("market"), QStringLiteral("ListenPort"), 0), 5555);
    EXPECT_EQ(
        kIni.ReadIniString(QStringLiteral("Nowhere"), QStringLiteral("X"), QStringLiteral("d")),
        QStringLiteral("d"));
}

// Only "0x" or "0X" followed by hex digits reads as hex: 0x10 is 16, 0X1f is 31. A bare "0x", bad
// digits, text, an empty value, a missing key and 99999999999, which overflows int, all give the
// default 7, while 0xFFFFFFFF gives -1, its bits read as a signed 32-bit int.
TEST(IniFile, IntegersAreDecimalOrHexAfter0x) {
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"HEX", 16}, {"HEXUPPER", 31}, {"BAREHEX", 7}, {"BADHEX", 7}, {"NEG", -5},
        {"TEXT", 7}, {"EMPTY", 7},     {"MISSING", 7}, {"HUGE", 7},   {"ALLBITS", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kIni.ReadIniInteger(QStringLiteral("Skorva"), QString::fromLatin1(c.key), 7),
                  c.expected)
            << c.key;
    }
}

// A 2000-character value comes back cut to 1023 characters.
TEST(IniFile, ValuesAreCutAt1023Characters) {
    const QString longValue(2000, QLatin1Char('x'));
    const TIniFile ini =
        TIniFile::FromText(QStringLiteral("[A]\nK=") + longValue + QStringLiteral("\n"));
    EXPECT_EQ(ini.ReadIniString(QStringLiteral("A"), QStringLiteral("K"), QString()).size(), 1023);
}

TEST(IniFile, AMissingFileGivesDefaultsAndACp1252FileReads) {
    QTemporaryDir dir;
    // A path that does not exist is no error: Exists() reports false and reads give their
    // defaults.
    const TIniFile missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.ReadIniInteger(QStringLiteral("A"), QStringLiteral("B"), 3), 3);

    QFile file(dir.filePath(QStringLiteral("old.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0xf8 alone is not valid UTF-8, so the file is read as cp1252 and ø comes back.
    file.write("[Marked]\nNAME=Bj\xf8rn\n");
    file.close();
    const TIniFile old(file.fileName());
    EXPECT_EQ(old.ReadIniString(QStringLiteral("MARKED"), QStringLiteral("name"), QString()),
              QStringLiteral("Bjørn"));
    // ReadSection gives key names as the file writes them, found under a section name in another
    // case.
    EXPECT_EQ(old.ReadSection(QStringLiteral("marked")), QStringList{QStringLiteral("NAME")});
}

// Overlay takes the later file's first match for a key but keeps the key's first spelling and
// place, reads only the first section of each name in the later file, and appends new keys at the
// end, so ReadSection lists SOUND, CATASTROPHY_PERIOD, LOCALPATH in that order.
TEST(IniFile, ALaterFileOverridesSingleValuesAndAddsNewOnes) {
    TIniFile ini = TIniFile::FromText(QStringLiteral("[Skorva]\nSOUND=ON\nCATASTROPHY_PERIOD=2\n"
                                                     "[Market]\nLISTENPORT=5555\nMARKETS=4\n"));
    ini.Overlay(TIniFile::FromText(QStringLiteral("[skorva]\nsound=OFF\nSound=ignored\n"
                                                  "LOCALPATH=/srv/skole\n"
                                                  "[SKORVA]\nCATASTROPHY_PERIOD=9\n"
                                                  "[Market4]\nIP=10.0.0.5\n")));
    // Overlaying a file that does not exist changes nothing.
    ini.Overlay(TIniFile(QStringLiteral("/nonexistent/skorva.ini")));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Skorva", "SOUND", "OFF"},            // replaced, the later file's first match
        {"Skorva", "CATASTROPHY_PERIOD", "2"}, // a repeated section is never read
        {"Skorva", "LOCALPATH", "/srv/skole"}, // added to a section that exists
        {"Market", "LISTENPORT", "5555"},      // untouched
        {"Market4", "IP", "10.0.0.5"},         // a section of its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadIniString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                    QString()),
                  QString::fromLatin1(c.value))
            << c.section << " " << c.key;
    }
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Skorva")),
              (QStringList{QStringLiteral("SOUND"), QStringLiteral("CATASTROPHY_PERIOD"),
                           QStringLiteral("LOCALPATH")}));
}
