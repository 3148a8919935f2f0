// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include "mastering.h"
#include "wavfile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace snd {

namespace {

// Checks only the shape of UTF-8. The lead byte's high bits give the sequence length, so 0xC3,
// whose top three bits are 110, starts two bytes. Each following byte must begin with bits 10, and
// a sequence that runs past the end fails.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// An empty or all-whitespace line becomes the empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Every line comes back trimmed, blank ones included, so callers see empty strings for them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Trim(line));
    }
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Opening matches, case-sensitively, any line that begins with "NODE". Closing compares the whole
// line in upper case, so "endnode" also closes a block.
bool OpensBlock(const std::string& line) {
    return line.rfind("NODE", 0) == 0;
}
bool ClosesBlock(const std::string& line) {
    return Upper(line) == "ENDNODE";
}

// Returns the name it was given once it is checked. So a directive can only name a voice declared
// on an earlier line of the script.
const std::string& VoiceFor(const SpeechScript& script, const std::string& name) {
    if (script.voices.count(name) == 0) {
        throw std::runtime_error("speech script has no voice \"" + name + "\"");
    }
    return name;
}

// The argv pointers borrow the strings in args, which stay alive until the child has ended.
// posix_spawnp looks the program up on PATH. A failed start, a nonzero exit or a death by signal
// each throw.
void Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + args[0]);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed");
    }
}

// Cuts the silence espeak leaves around the words down to a short, even pause.
void TrimSilence(Wave& w, int rate) {
    const float threshold = 0.003f;
    const auto first =
        std::find_if(w.begin(), w.end(), [&](float s) { return std::fabs(s) > threshold; });
    const auto last =
        std::find_if(w.rbegin(), w.rend(), [&](float s) { return std::fabs(s) > threshold; });
    // A wave that never passes the threshold is left whole.
    if (first == w.end()) {
        return;
    }
    // rate / 20 keeps 50 ms of quiet on either side; at 22050 Hz that is 1102 frames.
    const auto margin = static_cast<std::ptrdiff_t>(rate / 20);
    const auto b = std::max<std::ptrdiff_t>(0, (first - w.begin()) - margin);
    // w.rend() - last is one past the index of the last loud sample. So the kept range is from
    // first - margin up to last + 1 + margin, clipped to the wave.
    const auto e =
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(w.size()), (w.rend() - last) + margin);
    w = Wave(w.begin() + b, w.begin() + e);
}

std::string ReplaceAll(const std::string& text, const std::regex& pattern, const char* with) {
    return std::regex_replace(text, pattern, with);
}

} // namespace

int SpokenWordCount(const std::string& text) {
    int n = 0;
    // Any byte of 0x80 or above counts as a letter, so a word made only of non-ASCII UTF-8 letters
    // is still counted.
    for (const std::string& w : Words(text)) {
        // A word has a letter or digit; a lone dash or dots are not spoken as words.
        if (std::any_of(w.begin(), w.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; })) {
            ++n;
        }
    }
    return n;
}

std::string SpokenMarkup(const std::string& text) {
    // The ampersand is escaped first, so the & in the later &lt; and &gt; is not escaped again.
    // Escaping stops the shown text from being read as SSML tags.
    std::string s = ReplaceAll(text, std::regex("&"), "&amp;");
    s = ReplaceAll(s, std::regex("<"), "&lt;");
    s = ReplaceAll(s, std::regex(">"), "&gt;");
    // "Hmm..." is a hum, not three letters: spoken as the sounds h and a long m.
    s = ReplaceAll(s, std::regex("(^|\\s)[Hh]m+(?=[\\s.,!?]|\xE2\x80\xA6|$)(\\.+|\xE2\x80\xA6)?"),
                   "$1[[hm::]] <break time=\"400ms\"/>");
    // Dots that trail off are a thinking pause.
    s = ReplaceAll(s, std::regex("\\.{2,}|\xE2\x80\xA6"), " <break time=\"500ms\"/>");
    // A comma gets its pause only when whitespace follows it, so "1,5" stays whole.
    s = ReplaceAll(s, std::regex(",(\\s)"), ", <break time=\"250ms\"/>$1");
    // Runs after the trailing-dots rule has turned every run of two or more dots into a break, so
    // only a single sentence mark gets this pause.
    s = ReplaceAll(s, std::regex("([.!?:])(\\s|$)"), "$1 <break time=\"500ms\"/>$2");
    // A "not" carries the meaning of many a piece of advice; it is stressed so it is heard.
    s = ReplaceAll(s, std::regex("(^|\\s)(ikke|aldri|ingen|ingenting)(?=[\\s,.!?])"),
                   "$1<emphasis>$2</emphasis>");
    // Long advice is spoken more slowly still, so a young listener can keep up to the end;
    // so is a short line, which has no pause to catch up in and is over before it is heard.
    const int words = SpokenWordCount(text);
    // Counted on the original text, so the tags added above are not words. With 12 words, neither
    // more than 14 nor at most 10, the rate is 90%; 15 words give 85% and 8 give 80%.
    const char* rate = words > kLongUtterance ? "85%" : words <= kShortUtterance ? "80%" : "90%";
    return std::string("<speak><prosody rate=\"") + rate + "\">" + s + "</prosody></speak>";
}

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode, so the bytes reach the UTF-8 check exactly as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ValidUtf8(bytes)) {
        return bytes;
    }
    // cp1252's letters of the Nordic languages lie where Latin-1 has them.
    std::string out;
    // Each byte from 0xA0 up becomes two UTF-8 bytes; for example 0xE6 gives 0xC3 0xA6. Bytes 0x80
    // to 0x9F are left out of the result.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xA0) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

SpeechScript ParseScript(const std::string& text) {
    SpeechScript script;
    for (const std::string& line : Lines(text)) {
        // Blank lines and lines starting with # are skipped. Any other line that fits none of the
        // four forms, or has the wrong word count, throws. std::stoi throws on a speed or pitch
        // that is not a number.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> w = Words(line);
        if (w[0] == "voice" && w.size() == 5) {
            // A repeated voice name replaces the earlier definition.
            script.voices[w[1]] = {w[2], std::stoi(w[3]), std::stoi(w[4])};
        } else if (w[0] == "advice" && w.size() == 3) {
            // AdviceUtterances looks categories up in upper case, so only categories written here
            // in upper case are ever found.
            script.adviceVoice[w[1]] = VoiceFor(script, w[2]);
        } else if (w[0] == "events" && w.size() == 2) {
            script.eventVoice = VoiceFor(script, w[1]);
        } else if (w[0] == "line") {
            // The file is whatever follows the four letters of "line", up to the first bar.
            // Everything after the second bar, further bars included, is the text.
            const auto bar1 = line.find('|'), bar2 = line.find('|', bar1 + 1);
            if (bar1 == std::string::npos || bar2 == std::string::npos) {
                throw std::runtime_error("speech script: bad line: " + line);
            }
            script.lines.push_back({Trim(line.substr(4, bar1 - 4)),
                                    VoiceFor(script, Trim(line.substr(bar1 + 1, bar2 - bar1 - 1))),
                                    Trim(line.substr(bar2 + 1))});
        } else {
            throw std::runtime_error("speech script: cannot read: " + line);
        }
    }
    return script;
}

// Lines outside NODE...ENDNODE blocks are ignored. Inside a block, a '+' line names the sound file
// and the next '-' line supplies its text. Every '-' clears the name, so a '-' with no '+' before
// it yields nothing, and neither does a second '-' in a row.
std::vector<Utterance> AdviceUtterances(const std::string& text, const SpeechScript& script) {
    std::vector<Utterance> out;
    std::string voice, pending;
    bool inBlock = false;
    for (const std::string& line : Lines(text)) {
        if (!inBlock) {
            if (OpensBlock(line)) {
                const std::vector<std::string> w = Words(line);
                // The category is the third word of the opening line, upper-cased. A category with
                // no advice voice stops the whole run with an exception.
                const auto v = script.adviceVoice.find(w.size() >= 3 ? Upper(w[2]) : "");
                if (v == script.adviceVoice.end()) {
                    throw std::runtime_error("no voice for advice block: " + line);
                }
                voice = v->second;
                // A name left pending from an earlier block is dropped, so it cannot pair with
                // this block's first text.
                pending.clear();
                inBlock = true;
            }
        } else if (ClosesBlock(line)) {
            inBlock = false;
        } else if (!line.empty() && line[0] == '+') {
            pending = Trim(line.substr(1));
        } else if (!line.empty() && line[0] == '-') {
            if (!pending.empty()) {
                out.push_back({pending, voice, Trim(line.substr(1))});
            }
            pending.clear();
        }
    }
    return out;
}

std::vector<Utterance> EventUtterances(const std::string& text, const SpeechScript& script) {
    std::vector<Utterance> out;
    std::string sound, title, story;
    bool inBlock = false;
    // Only blocks with a sound name make an utterance. The title gets a full stop unless it
    // already ends in ., ! or ?, then a newline before the story. For example, title "Storm" and
    // story "Rain.\n" give "Storm.\nRain.\n".
    auto finish = [&] {
        if (!sound.empty()) {
            const bool stop =
                !title.empty() && std::string(".!?").find(title.back()) != std::string::npos;
            out.push_back({sound, script.eventVoice, title + (stop ? "\n" : ".\n") + story});
        }
    };
    for (const std::string& line : Lines(text)) {
        if (!inBlock) {
            if (OpensBlock(line)) {
                sound.clear();
                title.clear();
                story.clear();
                inBlock = true;
            }
        } else if (ClosesBlock(line)) {
            finish();
            inBlock = false;
        } else if (!line.empty() && line[0] == '+') {
            sound = Trim(line.substr(1));
        } else if (!line.empty() && line[0] == '*') {
            title = Trim(line.substr(1));
        } else if (!line.empty() && line[0] != '-') {
            // Lines starting with '-' are skipped, and every other non-empty line joins the story
            // in order. A later '+' or '*' line replaces the earlier name or title.
            story += line + "\n";
        }
    }
    if (inBlock) { // a block left open at the end of the file still counts
        finish();
    }
    return out;
}

void Speak(const std::vector<Utterance>& all, const SpeechScript& script, const std::string& espeak,
           const std::filesystem::path& soundDir, const std::filesystem::path& workDir) {
    std::filesystem::create_directories(workDir);
    std::vector<std::pair<std::string, const Utterance*>> jobs;
    std::set<std::string> names;
    for (const Utterance& u : all) {
        std::string name = u.file;
        // Backslashes become slashes, so names written with either separator map to folders here
        // and count as the same file. The first utterance in `all` with a given name is the one
        // spoken.
        std::replace(name.begin(), name.end(), '\\', '/');
        if (names.insert(name).second) { // one file per name, spoken the first time it is named
            std::filesystem::create_directories((soundDir / name).parent_path());
            // Jobs keep pointers into `all`, which outlives both workers.
            jobs.emplace_back(name, &u);
        }
    }
    // Two workers, one per core, each with its own scratch files.
    std::exception_ptr failure[2];
    // Worker w takes jobs w, w+2, w+4 and so on, so the two never share a job. Their scratch file
    // names differ by tag, so the espeak runs do not overwrite each other's input or output.
    auto work = [&](std::size_t worker) {
        const std::string tag = std::to_string(worker);
        const std::filesystem::path textFile = workDir / ("utterance" + tag + ".txt");
        const std::filesystem::path rawFile = workDir / ("utterance" + tag + ".wav");
        try {
            for (std::size_t i = worker; i < jobs.size(); i += 2) {
                const Utterance& u = *jobs[i].second;
                const SpeechVoice& v = script.voices.at(u.voice);
                std::ofstream(textFile, std::ios::binary | std::ios::trunc)
                    << SpokenMarkup(u.text) << "\n";
                // -b 1 tells espeak-ng that the input is UTF-8, and -m makes it read the SSML from
                // SpokenMarkup. If this throws, the worker's remaining jobs are skipped.
                Run({espeak, "-v", v.variant, "-s", std::to_string(v.speed), "-p",
                     std::to_string(v.pitch), "-b", "1", "-m", "-f", textFile.string(), "-w",
                     rawFile.string()});
                Audio audio = ReadWave(rawFile);
                // Only the first channel is kept, and this mono channel is what gets trimmed,
                // normalised and written.
                audio.channels.resize(1);
                TrimSilence(audio.channels[0], audio.rate);
                Normalise(audio.channels, -18.0f);
                FadeEdges(audio.channels[0], 0.005f, 0.02f);
                WriteWave(soundDir / jobs[i].first, audio);
            }
        } catch (...) {
            // The exception is stored rather than let out, because one escaping a std::thread
            // would end the program. Worker 0 runs on this thread, so the join is always reached.
            failure[worker] = std::current_exception();
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    // Both workers finish before any error is raised. If both failed, worker 0's error is the one
    // rethrown.
    for (const auto& f : failure) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
}

} // namespace snd
