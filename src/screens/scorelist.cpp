// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/scorelist.h"

#include "platform/codepage.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

const QString kScoreFileName = QStringLiteral("nothing.tpl");

// Each entry is read as a name up to a zero byte (or to the end if there is none), then four
// little-endian score bytes. Example: "Ola", 0, E8 03 00 00 gives Ola with 1000. If fewer than
// four score bytes remain, the score stays 0 and pos still moves past them, so the next entry
// stops the loop.
TScoreList TScoreList::FromBytes(const QByteArray& bytes) {
    TScoreList list;
    qsizetype pos = 0;
    for (TScoreEntry& entry : list.entries_) {
        if (pos >= bytes.size()) {
            break;
        }
        qsizetype end = bytes.indexOf('\0', pos);
        if (end < 0) {
            end = bytes.size();
        }
        entry.Name = bytes.mid(pos, end - pos);
        pos = end + 1;
        if (pos + 4 <= bytes.size()) {
            entry.Score = qFromLittleEndian<std::int32_t>(bytes.constData() + pos);
        }
        pos += 4;
    }
    return list;
}

// All ten entries are written, empty ones included. Each empty entry costs 5 bytes: a zero byte
// and four zero score bytes. A name containing a zero byte would split on reading.
QByteArray TScoreList::ToBytes() const {
    QByteArray bytes;
    for (const TScoreEntry& entry : entries_) {
        bytes += entry.Name;
        bytes += '\0';
        char score[4];
        qToLittleEndian<std::int32_t>(entry.Score, score);
        bytes.append(score, 4);
    }
    return bytes;
}

bool TScoreList::Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *this = TScoreList();
        return false;
    }
    *this = FromBytes(file.readAll());
    return true;
}

void TScoreList::Save(const QString& fileName) const {
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file, and commit puts it in place. A failure at any step
    // throws, and the old file is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(ToBytes()) < 0 || !file.commit()) {
        throw EFileOpenError(QStringLiteral("Kan ikke skrive filen: ") + fileName);
    }
}

// Scans for the first entry with a strictly lower score, shifts the entries from there down by one
// (the tenth falls out), and writes the new entry in the gap. Example: with 900, 800, 800, then
// empty places, inserting 800 lands in place 4, after both 800s. Empty places have score 0, so a
// score of 0 or below never enters.
bool TScoreList::Insert(const QByteArray& name, std::int32_t score) {
    for (std::size_t p = 0; p < entries_.size(); ++p) {
        if (entries_[p].Score < score) {
            for (std::size_t i = entries_.size() - 1; i > p; --i) {
                entries_[i] = entries_[i - 1];
            }
            entries_[p] = TScoreEntry{name, score};
            return true;
        }
    }
    return false;
}

bool TScoreList::Remove(const QByteArray& name, std::int32_t score) {
    for (std::size_t p = 0; p < entries_.size(); ++p) {
        if (entries_[p].Name == name && entries_[p].Score == score) {
            // Entries below move up, and the freed last place becomes an empty entry with score 0.
            for (std::size_t i = p; i + 1 < entries_.size(); ++i) {
                entries_[i] = entries_[i + 1];
            }
            entries_.back() = TScoreEntry{};
            return true;
        }
    }
    return false;
}

QStringList TScoreList::Lines() const {
    QStringList lines;
    for (int i = 1; i <= kEntryCount; ++i) {
        const TScoreEntry& entry = Entry(i - 1);
        // For rank 1 this gives "1.    " + " 1234" + "   Ola". The extra blank before ranks 1 to 9
        // lines them up with "10.   ". rightJustified pads to five digits but does not cut a
        // longer score, which then pushes the name right.
        lines.append(QString::number(i) + QStringLiteral(".   ") +
                     (i < 10 ? QStringLiteral(" ") : QString()) +
                     QString::number(entry.Score).rightJustified(5, QLatin1Char(' ')) +
                     QStringLiteral("   ") + FromCp1252(entry.Name));
    }
    return lines;
}

bool UpdateScoreFile(const QString& folder, const QString& name, std::int32_t score,
                     TScoreList& list) {
    // The folder is joined without a separator, so it must already end with one.
    const QString fileName = folder + kScoreFileName;
    const QByteArray bytes = ToCp1252(name);
    bool entered = true;
    // If Load fails, the list is empty and Insert puts the chieftain first, ahead of the empty
    // entries' score 0.
    if (QFile::exists(fileName)) {
        list.Load(fileName);
        entered = list.Insert(bytes, score);
    } else {
        // A fresh list: the chieftain first, the nine other places empty.
        list = TScoreList();
        // A fresh list always counts as entered, whatever the score.
        list.SetEntry(0, TScoreEntry{bytes, score});
    }
    // The saved-games folder may not exist yet on a fresh installation.
    QDir().mkpath(folder);
    // The file is written even when the chieftain did not enter the list.
    list.Save(fileName);
    return entered;
}

bool RemoveScoreEntry(const QString& folder, const QString& name, std::int32_t score) {
    const QString fileName = folder + kScoreFileName;
    if (!QFile::exists(fileName)) {
        return false;
    }
    TScoreList list;
    list.Load(fileName);
    // The name is converted to cp1252 the same way UpdateScoreFile converts it, so the stored
    // bytes compare equal.
    if (!list.Remove(ToCp1252(name), score)) {
        return false;
    }
    list.Save(fileName);
    return true;
}
