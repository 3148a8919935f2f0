// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of INI settings files with the rules the game's files are written for: section
// and key names compared without regard to case, values trimmed, ';' starts a comment line,
// the first matching section and key win, and a value is cut to 1023 characters.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile {
  public:
    // A missing or unreadable file reads as an empty one: every value takes its default.
    explicit TIniFile(const QString& fileName);
    static TIniFile FromText(const QString& text);

    bool Exists() const { return exists_; }

    QString ReadIniString(const QString& section, const QString& key,
                          const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x"/"0X" (when the text is longer than two characters);
    // anything that is not a 32-bit number, also an empty value, gives the default.
    int ReadIniInteger(const QString& section, const QString& key, int defaultValue) const;

    bool SectionExists(const QString& section) const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;

    // Lays a later file over this one: every value the later file gives (as a reader of it
    // would see it, so its first match) replaces the value here or is added; the rest stays.
    void Overlay(const TIniFile& later);

    static constexpr int kMaxValueLength = 1023;

  private:
    TIniFile() = default;
    void Parse(const QString& text);

    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);

    QList<Section> sections_;
    bool exists_ = false;
};

// Parses a whole number the way the settings reader does; returns false when it is none.
bool ParseIniInteger(const QString& text, int& value);
