// SPDX-License-Identifier: GPL-3.0-or-later
// The run-wide settings: the game's folders, the sound switch, the event and popup timing
// read from skorva.ini and the popup file, and the few values of the game being played.
#pragma once

#include "settings/options.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TIniFile;

struct TSettings {
    // Folders, each ending in "/". ProgramFolder is the game folder: the shipped skorva.ini,
    // Data/, Html/, Bilder/ and Sound/, beside the binary in the build tree, under the data
    // folder once installed, and never written to.
    QString ProgramFolder;
    QString LocalPath;
    QString SoundPath;
    QString PicsPath;
    QString DataPath;
    QString HtmlPath;
    QString BookmPath;
    QString GamePath;

    bool SoundOff = true;
    int CatastrophyRandom = 0;
    int CatastrophyPeriod = 0;

    int PopupCount = 0;
    int PopupRandom = 0;
    int PopupPeriod = 0;
    // "POPUP1" … "POPUPn" in shuffled order.
    QStringList PopupOrder;

    // The settings files in the order they were laid over each other; the first is the
    // game folder's skorva.ini.
    QStringList SettingsFiles;
    // The user's own settings file, where the options window keeps the player's choices;
    // empty when the run has none (they then last only as long as the run).
    QString UserSettingsFile;

    // The player's choices: volumes, mute, full screen, autosave.
    TOptions Options;

    // Faults found while reading, each naming its file and setting, for the player to be told
    // once the game is on screen.
    QStringList Faults;

    // The game being played.
    QString ChieftainName;
    int ChieftainFace = 0;
    QString PersonalPage;
};

// The decision file of each advice condition: summer, autumn, winter, spring, fire, frost.
extern const std::array<QString, 6> DecisionFiles;

extern const QString kSettingsFileName; // "skorva.ini"
extern const QString kPopupFileName;    // "popup.txt"

// The most popup facts the popup file may count; a larger count is a fault in the file.
constexpr int kMaxPopupCount = 1000;

// Where a run of the game finds its settings and keeps each user's own files.
struct TSettingsPlaces {
    QString GameFolder;
    // Laid over the game folder's skorva.ini in this order, each overriding single values.
    QStringList OverlayFiles;
    // LOCALPATH when the settings name none: saved games (Game/), the personal pages (Bookm/)
    // and the score list go below it.
    QString UserFolder;
    // The user's settings file among the overlays, which the options window writes to.
    QString UserSettingsFile;
};

// The places of an installed or a built game whose binary lies in `binaryFolder`: the game
// folder beside the binary when it holds skorva.ini (the build tree), else the installed one
// found from the binary; then the system's settings file under /etc and the user's in the
// XDG config folder; the user's files in the XDG data folder.
TSettingsPlaces GamePlaces(const QString& binaryFolder);

// Reads the settings files and the popup file's INFO section, and shuffles the popup order
// with the shared generator. Missing files and values take their defaults.
TSettings LoadSettings(const TSettingsPlaces& places);
// Only the skorva.ini of `programFolder`, which also holds the user's files by default.
TSettings LoadSettings(const QString& programFolder);
// The same from skorva.ini already read; `popupAt` reads the popup file at the path the
// settings give it (DATAPATH's folder).
TSettings SettingsFrom(const QString& programFolder, const TIniFile& ini,
                       const std::function<TIniFile(const QString&)>& popupAt,
                       const QString& userFolder = QString());

// The settings files of `settings` laid over each other, for the sections other modules read
// (the markets, the closing player); only the game folder's skorva.ini when no list was read.
TIniFile ReadSettingsFiles(const TSettings& settings);

// Start-up of the game: seeds the shared generator from the clock, then loads the settings
// of the game whose binary lies in `binaryFolder` into the run-wide instance.
void StartSettings(const QString& binaryFolder);

// The run-wide settings of the game.
TSettings& Settings();
