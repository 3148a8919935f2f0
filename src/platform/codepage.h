// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between the Windows Western code page (cp1252) and QString.
// Save files, the score list and network text hold cp1252 bytes; data files may be either
// UTF-8 or cp1252.
#pragma once

#include <QByteArray>
#include <QString>

QString FromCp1252(const QByteArray& bytes);

// Characters cp1252 cannot hold become '?'; `ok` (when given) says whether all could be held.
QByteArray ToCp1252(const QString& text, bool* ok = nullptr);

bool FitsCp1252(const QString& text);

// A text data file: UTF-8 when its bytes are valid UTF-8 (a leading byte order mark is
// dropped), otherwise cp1252.
QString DecodeDataFile(const QByteArray& bytes);
