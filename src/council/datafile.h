// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the game's text data files, and reporting their faults. The readers know no
// windows: they hand each fault, a Norwegian text naming the file, to one handler, which the
// game points at a message box.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

using TDataFaultHandler = std::function<void(const QString& message)>;

// Replaces the handler; an empty one restores the default, which writes to the Qt log.
void SetDataFaultHandler(TDataFaultHandler handler);
void ReportDataFault(const QString& message);

// Reads a whole data file as lines (UTF-8 or cp1252, CR LF or LF). False when it cannot be
// read; the caller reports that in its own words.
bool ReadDataLines(const QString& fileName, QStringList& lines);
// The lines of a data file's bytes, as ReadDataLines gives them.
QStringList DataLines(const QByteArray& bytes);

// The text without the blanks (and other white space) at its start.
QString TrimLeft(const QString& text);
