// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/random.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const std::array<QString, 6> DecisionFiles = {
    QStringLiteral("elsesumm.dec"), QStringLiteral("elseautu.dec"), QStringLiteral("elsewint.dec"),
    QStringLiteral("elsespri.dec"), QStringLiteral("elsefire.dec"), QStringLiteral("elsefrst.dec")};

const QString kSettingsFileName = QStringLiteral("skorva.ini");
const QString kPopupFileName = QStringLiteral("popup.txt");

namespace {

const QString kSection = QStringLiteral("Skorva");
// The number of random swaps used to shuffle PopupOrder.
constexpr int kPopupExchanges = 101;

// A folder setting: empty means the default; backslashes become "/"; a relative folder is
// taken from the program folder; the result ends in "/".
QString Folder(const TIniFile& ini, const QString& key, const QString& defaultPath,
               const QString& programFolder) {
    // With programFolder "/opt/game/" and the value "Saves\Old", the result is
    // "/opt/game/Saves/Old" with its trailing separator. An absolute value only has its separators
    // changed.
    QString value = ini.ReadIniString(kSection, key, QString());
    if (value.isEmpty()) {
        return IncludeTrailingBackslash(defaultPath);
    }
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(value)) {
        value = programFolder + value;
    }
    return IncludeTrailingBackslash(value);
}

} // namespace

TSettingsPlaces GamePlaces(const QString& binaryFolder) {
    TSettingsPlaces places;
    const QString beside = IncludeTrailingBackslash(binaryFolder);
    // The build tree is recognised by a skorva.ini beside the binary. Otherwise the folder is
    // VALDRASK_GAME_FOLDER_FROM_BINARY joined to the binary folder and cleaned.
    places.GameFolder = QFileInfo::exists(beside + kSettingsFileName)
                            ? beside
                            : IncludeTrailingBackslash(QDir::cleanPath(
                                  beside + QStringLiteral(VALDRASK_GAME_FOLDER_FROM_BINARY)));
    // The system file is laid before the user file, so the user's values override the system's,
    // which override the game folder's skorva.ini.
    places.OverlayFiles.append(QStringLiteral(VALDRASK_SYSTEM_SETTINGS_FILE));
    places.UserSettingsFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/valdrask/") + kSettingsFileName;
    // The user file is also an overlay, so whatever the options window saves there is read back on
    // the next load.
    places.OverlayFiles.append(places.UserSettingsFile);
    places.UserFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/valdrask/");
    return places;
}

TSettings LoadSettings(const TSettingsPlaces& places) {
    // The game folder's skorva.ini is the base every overlay lies on. It heads SettingsFiles, so
    // ReadSettingsFiles lays the same files in the same order.
    const QString first = IncludeTrailingBackslash(places.GameFolder) + kSettingsFileName;
    TIniFile ini(first);
    for (const QString& file : places.OverlayFiles) {
        ini.Overlay(TIniFile(file));
    }
    TSettings s = SettingsFrom(
        places.GameFolder, ini, [](const QString& path) { return TIniFile(ResolvePath(path)); },
        places.UserFolder);
    s.SettingsFiles = QStringList{first} + places.OverlayFiles;
    s.UserSettingsFile = places.UserSettingsFile;
    return s;
}

TSettings LoadSettings(const QString& programFolder) {
    // There are no overlays and UserSettingsFile is empty, so the user's files go below
    // programFolder. SaveOptions turns down the empty file name, so option changes last only for
    // the run.
    return LoadSettings(TSettingsPlaces{programFolder, {}, programFolder, QString()});
}

TIniFile ReadSettingsFiles(const TSettings& settings) {
    if (settings.SettingsFiles.isEmpty()) {
        // With no list of files, the program folder's skorva.ini is still read, so callers get the
        // shipped sections.
        return TIniFile(ResolvePath(settings.ProgramFolder + kSettingsFileName));
    }
    TIniFile ini(ResolvePath(settings.SettingsFiles.first()));
    for (qsizetype i = 1; i < settings.SettingsFiles.size(); ++i) {
        ini.Overlay(TIniFile(settings.SettingsFiles[i]));
    }
    return ini;
}

TSettings SettingsFrom(const QString& programFolder, const TIniFile& ini,
                       const std::function<TIniFile(const QString&)>& popupAt,
                       const QString& userFolder) {
    TSettings s;
    s.ProgramFolder = IncludeTrailingBackslash(programFolder);
    const QString& base = s.ProgramFolder;

    s.LocalPath =
        Folder(ini, QStringLiteral("LOCALPATH"), userFolder.isEmpty() ? base : userFolder, base);
    s.SoundPath = Folder(ini, QStringLiteral("SOUNDPATH"), base + QStringLiteral("Sound/"), base);
    s.PicsPath = Folder(ini, QStringLiteral("PICSPATH"), base + QStringLiteral("Bilder/"), base);
    s.DataPath = Folder(ini, QStringLiteral("DATAPATH"), base + QStringLiteral("Data/"), base);
    s.HtmlPath = Folder(ini, QStringLiteral("HTMLPATH"), base + QStringLiteral("Html/"), base);
    // The per-user folders are joined to LOCALPATH after its separator was added, so a
    // LOCALPATH written without a final "/" still gives LOCALPATH/Bookm/ and LOCALPATH/Game/.
    s.BookmPath =
        Folder(ini, QStringLiteral("BOOKMPATH"), s.LocalPath + QStringLiteral("Bookm/"), base);
    s.GamePath =
        Folder(ini, QStringLiteral("GAMEPATH"), s.LocalPath + QStringLiteral("Game/"), base);
    // The comparison is exact and case-sensitive. A missing SOUND key reads as "OFF" and turns
    // sound off. Any other value, "off" included, sets SoundOff to false.
    s.SoundOff = ini.ReadIniString(kSection, QStringLiteral("SOUND"), QStringLiteral("OFF")) ==
                 QLatin1String("OFF");
    s.CatastrophyRandom = ini.ReadIniInteger(kSection, QStringLiteral("CATASTROPHY_RANDOM"), 0);
    s.CatastrophyPeriod = ini.ReadIniInteger(kSection, QStringLiteral("CATASTROPHY_PERIOD"), 0);
    s.Options = OptionsFrom(ini);

    const TIniFile popup = popupAt(s.DataPath + kPopupFileName);
    const QString info = QStringLiteral("INFO");
    s.PopupCount = popup.ReadIniInteger(info, QStringLiteral("POPUP_COUNT"), 0);
    // A count above kMaxPopupCount is recorded as a fault and set to 0, so no names are built and
    // no shuffle runs. A zero or negative count also leaves PopupOrder empty.
    if (s.PopupCount > kMaxPopupCount) {
        s.Faults.append(QStringLiteral("Feil i %1: POPUP_COUNT kan være høyst %2, men er %3. "
                                       "Spillet viser ingen små fakta.")
                            .arg(kPopupFileName)
                            .arg(kMaxPopupCount)
                            .arg(s.PopupCount));
        s.PopupCount = 0;
    }
    s.PopupRandom = popup.ReadIniInteger(info, QStringLiteral("POPUP_RANDOM"), 0);
    s.PopupPeriod = popup.ReadIniInteger(info, QStringLiteral("POPUP_PERIOD"), 0);

    for (int i = 1; i <= s.PopupCount; ++i) {
        // Before shuffling, a count of 3 gives POPUP1, POPUP2, POPUP3.
        s.PopupOrder.append(QStringLiteral("POPUP%1").arg(i));
    }
    if (s.PopupCount > 0) {
        // Each of the 101 rounds swaps the two positions drawn with Random(PopupCount) from the
        // shared generator, so the order follows how that generator was seeded.
        for (int i = 0; i < kPopupExchanges; ++i) {
            const int a = Random(s.PopupCount);
            const int b = Random(s.PopupCount);
            s.PopupOrder.swapItemsAt(a, b);
        }
    }
    return s;
}

TSettings& Settings() {
    // A function-local static: it is built on the first call and shared by every caller for the
    // rest of the run.
    static TSettings settings;
    return settings;
}

void StartSettings(const QString& binaryFolder) {
    // The generator is seeded before loading, because SettingsFrom shuffles the popup order with
    // it.
    Randomize();
    Settings() = LoadSettings(GamePlaces(binaryFolder));
}
