// SPDX-License-Identifier: GPL-3.0-or-later
// The built Sound/ folder: every file the game plays is there, is a PCM wave the game can
// read, has the shape its use needs (loops that join, short effects, the device format),
// and plays at an even loudness.
#include "../support/gamefiles.h"
#include "pcmfile.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Kind { Loop, Effect, Click, Crowd, Device, Speech };

struct Named {
    std::string name; // as the game writes it: backslashes, any case
    Kind kind;
};

// The sounds the game's code plays by a fixed name, from the one list of them.
std::vector<Named> NamedByTheGame() {
    const std::map<QString, Kind> kinds = {{"loop", Kind::Loop},     {"effect", Kind::Effect},
                                           {"click", Kind::Click},   {"crowd", Kind::Crowd},
                                           {"device", Kind::Device}, {"speech", Kind::Speech}};
    std::vector<Named> all;
    for (const TGameFile& f : ReadGameFiles(QStringLiteral(VALDRASK_GAME_FILES), "sound")) {
        const auto kind = kinds.find(f.Use);
        EXPECT_NE(kind, kinds.end()) << f.Name.toStdString() << ": no kind " << f.Use.toStdString();
        if (kind != kinds.end()) {
            all.push_back({f.Name.toStdString(), kind->second});
        }
    }
    EXPECT_FALSE(all.empty());
    return all;
}

// The sound names of a data file: in advice.txt and Catasts.txt a line starting with "+".
std::vector<Named> NamedByDataFile(const char* file) {
    std::vector<Named> names;
    std::ifstream in(std::string(VALDRASK_DATA_DIR) + file);
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] == '+') {
            line.erase(0, 1);
            line.erase(0, line.find_first_not_of(" \t"));
            names.push_back({line, Kind::Speech});
        }
    }
    return names;
}

std::vector<Named> Everything() {
    std::vector<Named> all = NamedByTheGame();
    for (const char* file : {"advice.txt", "Catasts.txt"}) {
        const std::vector<Named> more = NamedByDataFile(file);
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

std::string Resolve(const std::string& name) {
    return ResolvePath(QString::fromUtf8(VALDRASK_SOUND_DIR) + QString::fromStdString(name))
        .toStdString();
}

} // namespace

TEST(SoundFiles, DataFilesNameSpokenSounds) {
    EXPECT_GE(NamedByDataFile("advice.txt").size(), 30u);
    EXPECT_GE(NamedByDataFile("Catasts.txt").size(), 8u);
}

TEST(SoundFiles, EveryNamedFileIsAPcmWaveOfTheRightShape) {
    struct Shape {
        int channels; // 0: either
        double minSeconds, maxSeconds;
    };
    const auto shapeOf = [](Kind k) -> Shape {
        switch (k) {
        case Kind::Loop:
            return {2, 10.0, 40.0};
        case Kind::Effect:
            return {1, 0.5, 3.0};
        case Kind::Click:
            return {1, 0.005, 0.2};
        case Kind::Crowd:
            return {0, 0.5, 3.0};
        case Kind::Device:
            return {2, 0.01, 1.0};
        case Kind::Speech:
            return {0, 0.5, 60.0};
        }
        return {};
    };
    for (const Named& n : Everything()) {
        SCOPED_TRACE(n.name);
        const std::string path = Resolve(n.name);
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
        const PcmFile f = ReadPcm(path);
        ASSERT_EQ(f.error, "");
        const Shape s = shapeOf(n.kind);
        if (s.channels != 0) {
            EXPECT_EQ(f.channels, s.channels);
        }
        EXPECT_GE(f.Seconds(), s.minSeconds);
        EXPECT_LE(f.Seconds(), s.maxSeconds);
    }
}

TEST(SoundFiles, DummyCarriesTheDeviceFormat) {
    const PcmFile f = ReadPcm(Resolve("dummy.wav"));
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.rate, 44100);
    EXPECT_EQ(f.bits, 16);
    EXPECT_EQ(f.channels, 2);
}

// A loop restarts from its first frame after its last. Around that join, the signal's
// bend (its second difference) must be no sharper than anywhere in the 10 ms on either side:
// a cut through a wave shows as a bend far sharper than its neighbours.
TEST(SoundFiles, LoopsJoinWithoutAClick) {
    for (const Named& n : NamedByTheGame()) {
        if (n.kind != Kind::Loop) {
            continue;
        }
        SCOPED_TRACE(n.name);
        const PcmFile f = ReadPcm(Resolve(n.name));
        ASSERT_EQ(f.error, "");
        const std::size_t w = static_cast<std::size_t>(f.rate / 100);
        for (const auto& ch : f.samples) {
            std::vector<float> around(ch.end() - static_cast<std::ptrdiff_t>(w), ch.end());
            around.insert(around.end(), ch.begin(), ch.begin() + static_cast<std::ptrdiff_t>(w));
            float join = 0.0f, elsewhere = 0.0f;
            for (std::size_t i = 2; i < around.size(); ++i) {
                const float bend = std::fabs(around[i] - 2.0f * around[i - 1] + around[i - 2]);
                // Frames w and w + 1 are the first two predicted across the join.
                float& worst = (i == w || i == w + 1) ? join : elsewhere;
                worst = std::max(worst, bend);
            }
            EXPECT_LE(join, elsewhere);
        }
    }
}

TEST(SoundFiles, LevelsAreEven) {
    std::vector<std::pair<double, std::string>> levels;
    for (const Named& n : Everything()) {
        if (n.kind != Kind::Click && n.kind != Kind::Device) {
            levels.emplace_back(GatedLevelDb(ReadPcm(Resolve(n.name))), n.name);
        }
    }
    std::vector<std::pair<double, std::string>> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2].first;
    for (const auto& [db, name] : levels) {
        EXPECT_NEAR(db, median, 3.0) << name;
    }
}

// Every sound can be heard and none is clipped: its peak is well above silence, and it never
// holds full scale for three frames running (a clipped wave sits flat on the limit).
TEST(SoundFiles, EverySoundIsAudibleAndNoneIsClipped) {
    for (const Named& n : Everything()) {
        SCOPED_TRACE(n.name);
        const PcmFile f = ReadPcm(Resolve(n.name));
        ASSERT_EQ(f.error, "");
        float peak = 0.0f;
        int longestRun = 0;
        for (const auto& ch : f.samples) {
            int run = 0;
            for (const float s : ch) {
                peak = std::max(peak, std::fabs(s));
                run = std::fabs(s) >= 0.999f ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        EXPECT_GE(peak, n.kind == Kind::Device ? 0.0f : 0.05f);
        EXPECT_LT(longestRun, 3);
    }
}

namespace {

std::string Trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(" \t\r"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
}

// What each speech file says: the fixed lines of the speech script, every advice item and
// every event (title and story) with a sound name.
std::vector<std::pair<std::string, std::string>> SpokenTexts() {
    std::vector<std::pair<std::string, std::string>> all;
    std::ifstream script(VALDRASK_SPEECH_SCRIPT);
    for (std::string line; std::getline(script, line);) {
        const auto bar1 = line.find('|');
        const auto bar2 = line.find('|', bar1 + 1);
        if (line.rfind("line ", 0) == 0 && bar2 != std::string::npos) {
            all.emplace_back(Trimmed(line.substr(5, bar1 - 5)), Trimmed(line.substr(bar2 + 1)));
        }
    }
    std::ifstream advice(std::string(VALDRASK_DATA_DIR) + "advice.txt");
    std::string pending;
    for (std::string line; std::getline(advice, line);) {
        line = Trimmed(line);
        if (line.rfind('+', 0) == 0) {
            pending = Trimmed(line.substr(1));
        } else if (line.rfind('-', 0) == 0 && !pending.empty()) {
            all.emplace_back(pending, Trimmed(line.substr(1)));
            pending.clear();
        }
    }
    std::ifstream events(std::string(VALDRASK_DATA_DIR) + "Catasts.txt");
    std::string sound, text;
    for (std::string line; std::getline(events, line);) {
        line = Trimmed(line);
        if (line.rfind("NODE", 0) == 0) {
            sound.clear();
            text.clear();
        } else if (line == "ENDNODE") {
            all.emplace_back(sound, text);
        } else if (line.rfind('+', 0) == 0) {
            sound = Trimmed(line.substr(1));
        } else if (line.rfind('*', 0) == 0) {
            text += line.substr(1) + " ";
        } else if (!line.empty() && line[0] != '-' && line[0] != '#') {
            text += line + " ";
        }
    }
    return all;
}

// Words with a letter, and syllables as runs of vowels: rough, but enough to tell a file
// that says its text at an easy pace from one that rushes, drags or says something else.
int WordCount(const QString& text) {
    return static_cast<int>(
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
            .filter(QRegularExpression(QStringLiteral("\\w")))
            .size());
}
int SyllableCount(const QString& text) {
    static const QRegularExpression vowels(QStringLiteral("[aeiouyæøå]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (QRegularExpressionMatchIterator i = vowels.globalMatch(text); i.hasNext(); i.next()) {
        ++n;
    }
    return n;
}

} // namespace

// Every spoken file says its text at a pace a ten-year-old follows: its length fits the
// syllables of the text at 1.5 to 4.5 a second (a file left from an old text would not),
// no line rushes past 190 words a minute, and the median is an unhurried 125 or less.
TEST(SoundFiles, SpeechSaysItsTextAtAnEasyPace) {
    std::vector<double> paces;
    for (const auto& [file, text] : SpokenTexts()) {
        SCOPED_TRACE(file + ": " + text);
        const PcmFile f = ReadPcm(Resolve(file));
        ASSERT_EQ(f.error, "");
        const QString words = QString::fromStdString(text);
        const double perMinute = WordCount(words) / f.Seconds() * 60.0;
        const double syllablesPerSecond = SyllableCount(words) / f.Seconds();
        EXPECT_GE(syllablesPerSecond, 1.5);
        EXPECT_LE(syllablesPerSecond, 4.5);
        EXPECT_LE(perMinute, 190.0);
        paces.push_back(perMinute);
    }
    ASSERT_GE(paces.size(), 40u);
    std::sort(paces.begin(), paces.end());
    EXPECT_LE(paces[paces.size() / 2], 125.0);
}
