// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/options.h"

#include "platform/codepage.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kSection = QStringLiteral("Skorva");

// Matching ignores case, so "on" and "Off" both count. A missing key, an empty value or any other
// word such as "YES" leaves defaultValue.
bool Switch(const TIniFile& ini, const QString& key, bool defaultValue) {
    const QString value = ini.ReadIniString(kSection, key, QString());
    if (value.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (value.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return defaultValue;
}

int Volume(const TIniFile& ini, const QString& key, int defaultValue) {
    // Whatever ReadIniInteger returns ends up in 0..100, so 150 becomes 100 and -5 becomes 0.
    return std::clamp(ini.ReadIniInteger(kSection, key, defaultValue), 0, 100);
}

QString OnOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// This order is the order of writing: in a file without these keys, each one is inserted after the
// one before it.
std::vector<std::pair<QString, QString>> OptionLines(const TOptions& o) {
    return {{QStringLiteral("MUSICVOLUME"), QString::number(o.MusicVolume)},
            {QStringLiteral("SPEECHVOLUME"), QString::number(o.SpeechVolume)},
            {QStringLiteral("EFFECTSVOLUME"), QString::number(o.EffectsVolume)},
            {QStringLiteral("MUTE"), OnOff(o.Muted)},
            {QStringLiteral("FULLSCREEN"), OnOff(o.FullScreen)},
            {QStringLiteral("AUTOSAVE"), OnOff(o.Autosave)}};
}

bool IsSectionLine(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char('['));
}

bool IsSection(const QString& line, const QString& name) {
    const QString t = line.trimmed();
    // Without a "]", mid with length -1 takes the rest of the line, so "[Skorva" still matches.
    // The name is trimmed and compared without case, so "[ skorva ]" matches too.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return t.startsWith(QLatin1Char('[')) &&
           t.mid(1, close < 0 ? -1 : close - 1).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

// The key of a "KEY=value" line, or an empty string for comments, blanks and sections.
QString KeyOf(const QString& line) {
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // A line with no "=" has no key, so it is never overwritten.
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')) || eq < 0) {
        return QString();
    }
    return t.left(eq).trimmed();
}

} // namespace

TOptions OptionsFrom(const TIniFile& ini) {
    TOptions o;
    o.MusicVolume = Volume(ini, QStringLiteral("MUSICVOLUME"), o.MusicVolume);
    o.SpeechVolume = Volume(ini, QStringLiteral("SPEECHVOLUME"), o.SpeechVolume);
    o.EffectsVolume = Volume(ini, QStringLiteral("EFFECTSVOLUME"), o.EffectsVolume);
    o.Muted = Switch(ini, QStringLiteral("MUTE"), o.Muted);
    o.FullScreen = Switch(ini, QStringLiteral("FULLSCREEN"), o.FullScreen);
    o.Autosave = Switch(ini, QStringLiteral("AUTOSAVE"), o.Autosave);
    return o;
}

QString WithOptions(const QString& text, const TOptions& options) {
    QString normalised = text;
    // Windows line ends are folded first, so the result uses "\n" only, whatever the input used.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A file ending in a newline splits into a last empty line; it is put back at the end.
    const bool finalNewline = !lines.isEmpty() && lines.last().isEmpty();
    if (finalNewline) {
        lines.removeLast();
    }
    // The first [Skorva] section is the one the reader uses.
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsSection(lines[i], kSection)) {
            start = i;
            break;
        }
    }
    // With no [Skorva] section, one is appended, after a blank line when the last line has text,
    // and start points at its header.
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) {
            lines.append(QString());
        }
        lines.append(QLatin1Char('[') + kSection + QLatin1Char(']'));
        start = lines.size() - 1;
    }
    for (const auto& [key, value] : OptionLines(options)) {
        // The section's end is found again for each key, because an insertion in the previous
        // round moved every later line down by one.
        qsizetype end = start + 1;
        while (end < lines.size() && !IsSectionLine(lines[end])) {
            ++end;
        }
        const QString line = key + QLatin1Char('=') + value;
        qsizetype found = -1;
        // A new key goes after the last line that is neither blank nor a comment. Blank lines and
        // comments that lead into the next section stay in front of it.
        qsizetype lastFilled = start;
        for (qsizetype i = start + 1; i < end; ++i) {
            if (!lines[i].trimmed().isEmpty() && !lines[i].trimmed().startsWith(QLatin1Char(';'))) {
                lastFilled = i;
            }
            // Only the first line with the key is replaced; later duplicates stay as they are.
            if (found < 0 && KeyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
                found = i;
            }
        }
        if (found >= 0) {
            lines[found] = line;
        } else {
            // For empty text, split gives one empty line, which finalNewline drops. The header
            // lands at index 0, MUSICVOLUME is inserted at 1, SPEECHVOLUME at 2, and so on. The
            // join then ends the text with one newline.
            lines.insert(lastFilled + 1, line);
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool SaveOptions(const QString& fileName, const TOptions& options, QString* error) {
    // Every failure returns false through fail, which fills *error only when a pointer was given.
    const auto fail = [&](const QString& why) {
        if (error != nullptr) {
            *error = QStringLiteral("Kunne ikke lagre innstillingene i %1: %2")
                         .arg(QDir::toNativeSeparators(fileName), why);
        }
        return false;
    };
    if (fileName.isEmpty()) {
        return fail(QStringLiteral("ingen fil er valgt"));
    }
    QString text;
    QFile old(fileName);
    // A missing file is not an error: the edit starts from empty text and a new file is made.
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            return fail(old.errorString());
        }
        text = DecodeDataFile(old.readAll());
        old.close();
    }
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        return fail(QStringLiteral("mappa kan ikke lages"));
    }
    // QSaveFile writes to a temporary file that commit renames over fileName, so a failed write
    // leaves the old settings in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.errorString());
    }
    file.write(WithOptions(text, options).toUtf8());
    if (!file.commit()) {
        return fail(file.errorString());
    }
    return true;
}
