// SPDX-License-Identifier: GPL-3.0-or-later
// The music: the four work groups' tunes, the two layers of the introduction and the
// hall of the longhouse. Each returns finished stereo channels.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

std::vector<Wave> LivestockMusic(); // pastoral flute over a drone, cow bells in the distance
std::vector<Wave> HouseholdMusic(); // a calm lyre by the hearth
std::vector<Wave> HuntFishMusic();  // rowing drum, horn and flute by the sea
std::vector<Wave> FarmingMusic();   // a lively lyre dance with larks above the fields
std::vector<Wave> IntroDrone();     // intro layer one: drone, sea and wind
std::vector<Wave> IntroTune();      // intro layer two: a slow tune in the drone's key
std::vector<Wave> HallAmbience();   // the longhouse hall: fire, talk and a quiet lyre

} // namespace snd
