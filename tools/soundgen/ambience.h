// SPDX-License-Identifier: GPL-3.0-or-later
// The village's ambience, and the sound of each season around it. Seamless stereo loops.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

std::vector<Wave> VillageAmbience(); // people at work and talk, hens, a distant smithy
std::vector<Wave> SummerAmbience();  // birdsong, insects, a light breeze
std::vector<Wave> AutumnAmbience();  // wind, light rain, crows and passing geese
std::vector<Wave> WinterAmbience();  // a cold, howling wind and a far-off wolf
std::vector<Wave> SpringAmbience();  // a brook in thaw, the cuckoo and small birds

} // namespace snd
