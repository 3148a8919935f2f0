// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound player holds, for the tests and benchmarks that look inside it, and the choice
// of external players for the standard-audio fallback.
#pragma once

#include <QStringList>

class TDSound;
class TStaticDSB;
class TStandardAudio;
class TStreamingDSB;

TDSound* SoundDevice();
// The buffer on channel 1..4, or nullptr.
TStreamingDSB* SoundChannel(int channel);
TStaticDSB* SoundResponse();
bool SoundStandardAudio();
// The fallback's player, made when the player falls back; nullptr before.
TStandardAudio* SoundStandardPlayer();
// The device InitSound opens next: the real one, or (for tests that check the output sample by
// sample) the mixer on its simulated clock, which the test renders itself.
void UseSimulatedSoundClock(bool simulated);
// The external players the fallback tries, in order (call before the fallback happens).
void SetStandardAudioPlayers(const QStringList& players);
