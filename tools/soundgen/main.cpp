// SPDX-License-Identifier: GPL-3.0-or-later
// soundgen: makes the game's Sound/ folder.
//   soundgen synth  SOUNDDIR                      music, ambience and effects
//   soundgen speech SOUNDDIR WORKDIR ESPEAK SCRIPT ADVICE EVENTS   the spoken files
#include "ambience.h"
#include "effects.h"
#include "mastering.h"
#include "music.h"
#include "speech.h"
#include "wavfile.h"

#include <functional>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace {

using snd::Wave;
using Stereo = std::vector<Wave>;

// Each level is handed to Normalise for its file.
constexpr float kLevelDb = -18.0f; // every file plays at the same loudness...
constexpr float kClickDb = -26.0f; // ...but the button click, which should stay in the background

struct Item {
    // Path of the output relative to the sound folder.
    const char* name;
    // Returns one wave per channel, so a mono file is a single-element vector.
    std::function<Stereo()> make;
    float levelDb;
};

Stereo Mono(Wave w) {
    return {std::move(w)};
}

// Built once on first use. The order matters: even entries are made on the calling thread and odd
// ones on the other.
const std::vector<Item>& Catalogue() {
    static const std::vector<Item> items = {
        {"stereo/bysorl.wav", snd::VillageAmbience, kLevelDb},
        {"stereo/sommar.wav", snd::SummerAmbience, kLevelDb},
        {"stereo/höst.wav", snd::AutumnAmbience, kLevelDb},
        {"stereo/vinter.wav", snd::WinterAmbience, kLevelDb},
        {"stereo/vår.wav", snd::SpringAmbience, kLevelDb},
        {"stereo/matsal.wav", snd::HallAmbience, kLevelDb},
        {"stereo/boskap.wav", snd::LivestockMusic, kLevelDb},
        {"stereo/hushåll.wav", snd::HouseholdMusic, kLevelDb},
        {"stereo/jaktfisk.wav", snd::HuntFishMusic, kLevelDb},
        {"stereo/jordbruk.wav", snd::FarmingMusic, kLevelDb},
        {"a1.wav", snd::IntroDrone, kLevelDb},
        {"a2.wav", snd::IntroTune, kLevelDb},
        {"mono/älg.wav", [] { return Mono(snd::ElkEffect()); }, kLevelDb},
        {"mono/vindsus.wav", [] { return Mono(snd::WindGustEffect()); }, kLevelDb},
        {"mono/båtbygge.wav", [] { return Mono(snd::BoatBuildingEffect()); }, kLevelDb},
        {"mono/hammare.wav", [] { return Mono(snd::HammerEffect()); }, kLevelDb},
        {"mono/gåskacke.wav", [] { return Mono(snd::GeeseEffect()); }, kLevelDb},
        {"mono/tvätta.wav", [] { return Mono(snd::WashingEffect()); }, kLevelDb},
        {"mono/kor.wav", [] { return Mono(snd::CowEffect()); }, kLevelDb},
        {"mono/sopning.wav", [] { return Mono(snd::SweepingEffect()); }, kLevelDb},
        {"mono/hund.wav", [] { return Mono(snd::DogEffect()); }, kLevelDb},
        {"mono/respons1.wav", [] { return Mono(snd::ClickEffect()); }, kClickDb},
        {"horray.wav", snd::CheerEffect, kLevelDb},
        {"boo.wav", snd::BooEffect, kLevelDb},
    };
    return items;
}

void Make(const Item& item, const std::filesystem::path& dir) {
    snd::Audio audio;
    audio.channels = item.make();
    // Each file is normalised on its own, so one loud source does not change another file's level.
    snd::Normalise(audio.channels, item.levelDb);
    snd::WriteWave(dir / item.name, audio);
}

void Synth(const std::filesystem::path& dir) {
    // The device's own format, as a tenth of a second of silence.
    snd::WriteWave(dir / "dummy.wav", {snd::kRate, Stereo(2, Wave(snd::kRate / 10, 0.0f))});
    const auto& items = Catalogue();
    // Two workers, one per core; each file depends only on its own seed.
    std::exception_ptr failure[2];
    auto work = [&](std::size_t first, int slot) {
        try {
            // Striding by two splits the 24 items evenly, 12 per thread.
            for (std::size_t i = first; i < items.size(); i += 2) {
                Make(items[i], dir);
            }
        } catch (...) {
            // Catching here keeps an exception from leaving a std::thread, which would call
            // std::terminate. A worker stops at its first failure, while the other goes on.
            failure[slot] = std::current_exception();
        }
    };
    std::thread other(work, 1, 1);
    // The calling thread does its own share, then waits for the other before failures are
    // inspected.
    work(0, 0);
    other.join();
    for (const auto& f : failure) {
        if (f) {
            // Slot 0 is checked first, so if both workers fail, the calling thread's error is the
            // one rethrown.
            std::rethrow_exception(f);
        }
    }
}

void Speech(char** a) {
    // `a` starts at argv[2]: the sound folder, work folder, espeak program, then the script,
    // advice and event files.
    const std::filesystem::path soundDir = a[0], workDir = a[1];
    const std::string espeak = a[2];
    const snd::SpeechScript script = snd::ParseScript(snd::ReadText(a[3]));
    // Script lines come first, then advice, then events; Speak receives them in that order.
    std::vector<snd::Utterance> all = script.lines;
    for (auto& u : snd::AdviceUtterances(snd::ReadText(a[4]), script)) {
        all.push_back(std::move(u));
    }
    for (auto& u : snd::EventUtterances(snd::ReadText(a[5]), script)) {
        all.push_back(std::move(u));
    }
    snd::Speak(all, script, espeak, soundDir, workDir);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        // Argument counts must match exactly: 3 for synth, 8 for speech.
        if (mode == "synth" && argc == 3) {
            Synth(argv[2]);
        } else if (mode == "speech" && argc == 8) {
            Speech(argv + 2);
        } else {
            std::cerr << "usage: soundgen synth SOUNDDIR\n"
                         "       soundgen speech SOUNDDIR WORKDIR ESPEAK SCRIPT ADVICE EVENTS\n";
            // Exit codes: 2 for bad usage, 1 for a thrown error, 0 on success.
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
