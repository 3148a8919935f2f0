// The built Sound/ folder: every file the game plays is there, is a PCM wave the game can
// read, has the shape its use needs (loops that join, short effects, the device format),
// and plays at an even loudness.
#include "../support/gamefiles.h"
#include "pcmfile.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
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
