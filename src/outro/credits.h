// SPDX-License-Identifier: GPL-3.0-or-later
// The six credit pages: a heading and a text each.
#pragma once

#include <QList>
#include <QString>

struct TCreditPage {
    QString Heading;
    QString Text; // several lines, separated by line breaks
};

// Pages are separated by a line holding only "%%"; a page's first line is its heading.
QList<TCreditPage> ParseCredits(const QString& text);
