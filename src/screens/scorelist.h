// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten list of chieftains in "nothing.tpl": ten entries, best first, each the name's
// cp1252 bytes ended by a zero byte, then the score as a 32-bit signed little-endian number.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

extern const QString kScoreFileName; // "nothing.tpl"

struct TScoreEntry {
    QByteArray Name; // cp1252 bytes, no zero byte
    std::int32_t Score = 0;
    bool operator==(const TScoreEntry&) const = default;
};

class TScoreList {
  public:
    static constexpr int kEntryCount = 10;

    // Entries missing from a short or damaged file read as empty with score 0.
    static TScoreList FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

    // Reads the file; false (and an empty list) when it does not exist or cannot be read.
    bool Load(const QString& fileName);
    // Writes a new file and renames it over the old one only when complete; raises
    // EFileOpenError when that fails.
    void Save(const QString& fileName) const;

    const TScoreEntry& Entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
    void SetEntry(int i, TScoreEntry entry) {
        entries_.at(static_cast<std::size_t>(i)) = std::move(entry);
    }
    // Puts (name, score) in front of the first entry with a lower score; an equal score does
    // not pass an entry. Returns whether it entered the list.
    bool Insert(const QByteArray& name, std::int32_t score);
    // Takes out the first entry with exactly this name and score; the entries below move up.
    bool Remove(const QByteArray& name, std::int32_t score);

    // "1.    1234   Name": ten lines for the list window.
    QStringList Lines() const;

  private:
    std::array<TScoreEntry, kEntryCount> entries_{};
};

// Records a chieftain in the score file of `folder` (created on a fresh installation) and
// writes it back whole. Returns whether the chieftain entered the list; `list` receives it.
bool UpdateScoreFile(const QString& folder, const QString& name, std::int32_t score,
                     TScoreList& list);
// Takes the chieftain's entry out again when a saved game is opened; writes the file only
// when an entry was found.
bool RemoveScoreEntry(const QString& folder, const QString& name, std::int32_t score);
