// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/inifile.h"

#include "platform/codepage.h"

#include <QFile>
#include <algorithm>
#include <utility>

// exists_ is set only when the file opens. A file that fails to open keeps no sections, so every
// read falls back to its default. The bytes go through DecodeDataFile, so the file may be UTF-8 or
// cp1252.
TIniFile::TIniFile(const QString& fileName) {
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        exists_ = true;
        Parse(DecodeDataFile(file.readAll()));
    }
}

// Counts as existing even for empty text.
TIniFile TIniFile::FromText(const QString& text) {
    TIniFile ini;
    ini.exists_ = true;
    ini.Parse(text);
    return ini;
}

// Splitting on '\n' and then trimming also drops the '\r' of CRLF lines. Lines before the first
// header are skipped, as are lines with no '='. A repeated section is appended again rather than
// merged, and FindSection returns the first one, so the first section wins.
void TIniFile::Parse(const QString& text) {
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // A header without ']' takes the rest of the line as its name. "[ Main ]" gives "Main"
            // after trimming.
            sections_.append({line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}});
            // Appending to sections_ may move its elements, so current is taken again right after
            // each append. It always points at the last section, the only one that gets entries.
            current = &sections_.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current == nullptr || eq < 0) {
            continue;
        }
        // The key ends at the first '=', so the value may itself contain '=': "a = b=c" gives key
        // "a" and value "b=c".
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const {
    for (const Section& s : sections_) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &s;
        }
    }
    return nullptr;
}

// The non-const overload reuses the const search, so both apply the same first-match,
// case-insensitive rule.
TIniFile::Section* TIniFile::FindSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

// Only the first section of each name in the later file is used, and within it only the first of
// each key (tracked in seen). Each such key replaces the first matching key here, which is the one
// readers see, or is appended. A section new to this file is added under the later file's
// spelling.
void TIniFile::Overlay(const TIniFile& later) {
    exists_ = exists_ || later.exists_;
    for (const Section& from : later.sections_) {
        // A repeated section or key of the later file is never read there, so it changes
        // nothing here either.
        if (later.FindSection(from.name) != &from) {
            continue;
        }
        Section* to = FindSection(from.name);
        if (to == nullptr) {
            sections_.append({from.name, {}});
            // The pointer is taken after the append because the append may move earlier sections.
            to = &sections_.last();
        }
        QStringList seen;
        for (const Entry& e : from.entries) {
            if (seen.contains(e.key, Qt::CaseInsensitive)) {
                continue;
            }
            seen.append(e.key);
            auto same = std::find_if(to->entries.begin(), to->entries.end(), [&](const Entry& o) {
                return o.key.compare(e.key, Qt::CaseInsensitive) == 0;
            });
            if (same != to->entries.end()) {
                same->value = e.value;
            } else {
                to->entries.append(e);
            }
        }
    }
}

QString TIniFile::ReadIniString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    if (const Section* s = FindSection(section)) {
        for (const Entry& e : s->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                // The cut to 1023 characters applies to both a found value and the default.
                return e.value.left(kMaxValueLength);
            }
        }
    }
    return defaultValue.left(kMaxValueLength);
}

int TIniFile::ReadIniInteger(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    // A missing key reads as an empty string. ParseIniInteger rejects that, so the default is
    // returned.
    return ParseIniInteger(ReadIniString(section, key, QString()), value) ? value : defaultValue;
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (const Section* s = FindSection(section)) {
        // Repeated keys are listed each time they occur, even though only the first is ever read.
        for (const Entry& e : s->entries) {
            keys.append(e.key);
        }
    }
    return keys;
}

// The hex branch needs more than two characters, so "0x" alone is tried as a decimal number and
// fails. On failure the hex branch still sets value to 0, while the decimal branch leaves it
// untouched.
bool ParseIniInteger(const QString& text, int& value) {
    bool ok = false;
    if (text.size() > 2 &&
        (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        // At most eight digits and no sign. "0xFFFFFFFF" gives 4294967295, which is cast to -1.
        // "0x1FFFFFFFF" has nine digits, so parsing fails.
        const QString digits = text.mid(2);
        // Up to 32 bits of hexadecimal, so 0xFFFFFFFF is -1 like any 32-bit setting.
        const uint u = digits.size() <= 8 && !digits.startsWith(QLatin1Char('+')) &&
                               !digits.startsWith(QLatin1Char('-'))
                           ? digits.toUInt(&ok, 16)
                           : 0;
        value = static_cast<int>(u);
        return ok;
    }
    const int v = text.toInt(&ok, 10);
    if (ok) {
        value = v;
    }
    return ok;
}
