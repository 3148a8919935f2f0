// SPDX-License-Identifier: GPL-3.0-or-later
// The chieftain's personal page: its file name and title, made from the chieftain's name.
#pragma once

#include <QString>

// The first eight characters of the name, with every character that is not a letter A-Z
// (either case) or å, ä, ö (either case) turned into "_": "Bjørn Åsmund" gives "Bj_rn_Ås".
// The result never holds a path separator, so the page stays in its folder.
QString PersonalPageName(const QString& chieftainName);

// "Magnus vikingasida", "Olavs vikingasida", "HANS vikingasida".
QString PersonalPageTitle(const QString& chieftainName);

// Copies the template page over `pageFile` (making its folder if need be) and writes the
// title into its NAME section. False when the page could not be written.
bool CreatePersonalPage(const QString& templateFile, const QString& pageFile,
                        const QString& chieftainName);
