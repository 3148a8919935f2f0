// SPDX-License-Identifier: GPL-3.0-or-later
// Readable QStrings and bookmarks in test failures. Every test file of the program includes
// this before it compares them, so all see the same printers.
#pragma once

#include "browser/bookmarkfile.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const TBookmark& b, std::ostream* os) {
    *os << "{" << b.Title.toStdString() << " | " << b.Url.toStdString() << " | "
        << b.Description.toStdString() << "}";
}
