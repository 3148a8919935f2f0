// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound player: four numbered channels for speech, music, ambience and the
// village's sounds, and a click for buttons. Volumes are attenuations in hundredths of a
// decibel (0 full, -1000 ten decibels quieter). With SOUND=OFF every call does nothing.
//
// On top of the volume the game gives each sound, the player's own volumes for three groups
// of sounds and a mute switch (the options window) apply to every channel and the click, to
// what plays now as well as to what plays later.
#pragma once

#include <QString>

class QWidget;

// Opens the sound device (once, when the main window is created).
void InitSound(QWidget* window);
// Plays a file (a full path) on channel 1..4, replacing what plays there; with `wait`, a
// sound still playing on the channel (and not looping) is first heard to its end.
void PlaySound(const QString& fileName, int channel, int volume, bool loop, bool wait);
void SetChannelVolume(int channel, int volume);
void StopChannel(int channel);
void StopAllChannels();
// The short click of the side panel's and the market's buttons.
void PlayResponse();
// The groups of sounds the player has a volume for.
enum class TSoundGroup { Music, Speech, Effects };
constexpr int kSoundGroupCount = 3;
// The group of a sound file: the stereo folder's files and every looped sound are music and
// ambience; the mono folder's files, the click and the crowd's cheers and boos are effects;
// all else (the council, the narrator, the merchants, the events) is speech.
TSoundGroup SoundGroupOf(const QString& fileName, bool loop);
// The player's volume for a group in per cent, 0..100 (100 at first); applied at once.
void SetGroupVolume(TSoundGroup group, int percent);
int GroupVolume(TSoundGroup group);
// Mute silences every channel at once; unmuting gives each its volume back.
void SetSoundMuted(bool muted);
bool SoundMuted();
// The attenuation (hundredths of a decibel) of a group's volume in per cent: 0 is silence,
// 100 full, and in between the square law of a mixing desk's fader (50 % is 12 dB down).
int PercentAttenuation(int percent);

// Closes the device (once, when the main window is destroyed).
void DoneSound();
