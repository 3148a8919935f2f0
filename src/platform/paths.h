// SPDX-License-Identifier: GPL-3.0-or-later
// Paths of the game's files. Data files and settings name files Windows-style: with
// backslashes, and in any case ("Boo.wav" and "boo.wav" are one file). Every lookup of a
// shipped file goes through ResolvePath; files the game writes keep their exact names.
#pragma once

#include <QString>

// Appends the path separator "/" unless the path already ends in one.
QString IncludeTrailingBackslash(const QString& path);

// Backslashes become "/", and each component that does not exist as written is matched
// without regard to case. A path that cannot be found is returned with its separators
// mended, so the error the caller raises names it.
QString ResolvePath(const QString& path);
