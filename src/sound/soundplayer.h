// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound player: four numbered channels for speech, music, ambience and the
// village's sounds, and a click for buttons. Volumes are attenuations in hundredths of a
// decibel (0 full, -1000 ten decibels quieter). With SOUND=OFF every call does nothing.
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
// Closes the device (once, when the main window is destroyed).
void DoneSound();
