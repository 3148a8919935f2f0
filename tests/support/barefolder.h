// SPDX-License-Identifier: GPL-3.0-or-later
// Settings for a main window over an empty game folder: no pictures, no sound, no events and
// no facts popping up, so a test sees only what it plays.
#pragma once

#include "settings/settings.h"

#include <QDir>
#include <QString>

inline void UseBareGameFolder(const QString& folder, const QString& chieftain) {
    const QString root = folder + QStringLiteral("/");
    QDir(root).mkpath(QStringLiteral("Data"));
    TSettings& s = Settings();
    s.PicsPath = root + QStringLiteral("Bilder/");
    s.DataPath = root + QStringLiteral("Data/");
    s.GamePath = root + QStringLiteral("Game/");
    s.HtmlPath = root + QStringLiteral("Html/");
    s.SoundOff = true;
    s.CatastrophyPeriod = 0;
    s.CatastrophyRandom = 0;
    s.PopupCount = 0;
    s.PopupPeriod = 0;
    s.PopupRandom = 0;
    s.PopupOrder.clear();
    s.ChieftainName = chieftain;
}
