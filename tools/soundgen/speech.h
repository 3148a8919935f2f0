// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken sounds: which texts are spoken, by which voice, into which file. Texts come
// from the game's data files (advice, events) and from the speech script (fixed lines).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace snd {

struct SpeechVoice {
    std::string variant; // an espeak-ng voice, such as "nb+m3"
    int speed = 150;     // words per minute
    int pitch = 50;      // 0..99
};

struct Utterance {
    std::string file;  // relative to the sound folder, as written ("rad\x.wav")
    std::string voice; // a voice of the script
    std::string text;  // UTF-8
};

struct SpeechScript {
    std::map<std::string, SpeechVoice> voices;
    std::map<std::string, std::string> adviceVoice; // advice category -> voice
    std::string eventVoice;
    std::vector<Utterance> lines;
};

// Text of a data file as UTF-8: taken as it is when it is valid UTF-8, else read as cp1252.
std::string ReadText(const std::filesystem::path& file);

SpeechScript ParseScript(const std::string& text);
// Every advice item with a sound name: its text, in the voice of its category.
std::vector<Utterance> AdviceUtterances(const std::string& text, const SpeechScript& script);
// Every event with a sound name: its title and story.
std::vector<Utterance> EventUtterances(const std::string& text, const SpeechScript& script);

// Utterances of more words than the long limit, or of no more than the short one, are
// spoken at a slower rate.
constexpr int kLongUtterance = 14;
constexpr int kShortUtterance = 10;
// The words of a text that are spoken: those with a letter or a digit.
int SpokenWordCount(const std::string& text);
// The text as espeak-ng's SSML: pauses after commas, full stops and trailing dots, a hum
// for "Hmm...", stress on the words that say "not", and a slower rate for a long or a
// short text. The
// shown text is not changed; only what is spoken.
std::string SpokenMarkup(const std::string& text);

// Speaks each utterance with espeak-ng and writes the finished file under `soundDir`.
void Speak(const std::vector<Utterance>& all, const SpeechScript& script, const std::string& espeak,
           const std::filesystem::path& soundDir, const std::filesystem::path& workDir);

} // namespace snd
