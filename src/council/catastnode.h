// SPDX-License-Identifier: GPL-3.0-or-later
// One event of the event file: its kind, picture, sound, title and story.
#pragma once

#include <QString>
#include <QStringList>

class TCatastNode {
  public:
    explicit TCatastNode(QString kind) : Kind(std::move(kind)) {}

    void AddText(const QString& line) { Text.append(line); }

    // One of the eight kinds, compared with case; any other kind never happens.
    QString Kind;
    // Relative to the picture folder.
    QString Picture;
    // Relative to the sound folder; may be empty.
    QString Sound;
    QString Title;
    QStringList Text;
};
