// Silent stand-in until the mixing device is in place: every call does nothing.
#include "sound/soundplayer.h"

void InitSound(QWidget*) {}
void PlaySound(const QString&, int, int, bool, bool) {}
void SetChannelVolume(int, int) {}
void StopChannel(int) {}
void StopAllChannels() {}
void PlayResponse() {}
void DoneSound() {}
