// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own choices from the options window: the three volumes, mute, full screen or
// window, and autosave. They are read with the other settings and written back to the user's
// settings file only, whose other lines and comments stay as they were.
#pragma once

#include <QString>

class TIniFile;

struct TOptions {
    // Volumes in per cent of full: music and ambience, speech, effects.
    int MusicVolume = 100;
    int SpeechVolume = 100;
    int EffectsVolume = 100;
    bool Muted = false;
    bool FullScreen = true;
    // A teacher wants a game that survives the bell: autosave is on unless switched off.
    bool Autosave = true;

    bool operator==(const TOptions&) const = default;
};

// The options in the settings' [Skorva] section: MUSICVOLUME, SPEECHVOLUME, EFFECTSVOLUME
// (0..100, clamped), MUTE, FULLSCREEN and AUTOSAVE (ON or OFF, in any case). A value that is
// missing or not understood keeps its default.
TOptions OptionsFrom(const TIniFile& ini);

// Puts the options into the [Skorva] section of `fileName`: a key already there gets its new
// value in its own line, a missing one is added to the section (the section to the file), and
// every other line stays. The folder is made when missing; the file is written beside the old
// one and renamed over it only when complete. False, with a Norwegian message, when it cannot
// be written.
bool SaveOptions(const QString& fileName, const TOptions& options, QString* error = nullptr);

// The same edit on the text of a settings file, for SaveOptions and its tests.
QString WithOptions(const QString& text, const TOptions& options);
