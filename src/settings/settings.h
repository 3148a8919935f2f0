// The run-wide settings: the game's folders, the sound switch, the event and popup timing
// read from skorva.ini and the popup file, and the few values of the game being played.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TIniFile;

struct TSettings {
    // Folders, each ending in "/".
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

// Reads skorva.ini in the program folder and the popup file's INFO section, and shuffles the
// popup order with the shared generator. Missing files and values take their defaults.
TSettings LoadSettings(const QString& programFolder);
// The same from skorva.ini already read; `popupAt` reads the popup file at the path the
// settings give it (DATAPATH's folder).
TSettings SettingsFrom(const QString& programFolder, const TIniFile& ini,
                       const std::function<TIniFile(const QString&)>& popupAt);

// Start-up of the game: seeds the shared generator from the clock, then loads the settings
// into the run-wide instance.
void StartSettings(const QString& programFolder);

// The run-wide settings of the game.
TSettings& Settings();
