// SPDX-License-Identifier: GPL-3.0-or-later
// The chronicle's files for the teacher, written into a folder (the saved-games folder): a
// printable HTML page, the same page as PDF, and the seasons as CSV.
#pragma once

#include "village/history.h"

#include <QString>

struct TChronicleFiles {
    QString Html;
    QString Pdf;
    QString Csv;
};

// The three file names for a chieftain in `folder`: the name's letters and digits, then
// "-kronike".
TChronicleFiles ChronicleFileNames(const QString& folder, const QString& chieftain);

// Writes the three files; raises EFileOpenError naming the first file that could not be
// written.
TChronicleFiles ExportChronicle(const TReignHistory& history, const QString& chieftain,
                                const QString& folder);
