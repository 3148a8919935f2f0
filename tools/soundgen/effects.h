// SPDX-License-Identifier: GPL-3.0-or-later
// Short sounds: the village picture's hot-zone sounds (mono), the crowd's cheer and boo
// (stereo), the buttons' click and the silent file that sets the device format.
#pragma once

#include "dsp.h"

#include <vector>

namespace snd {

Wave ElkEffect();
Wave WindGustEffect();
Wave BoatBuildingEffect();
Wave HammerEffect();
Wave GeeseEffect();
Wave WashingEffect();
Wave CowEffect();
Wave SweepingEffect();
Wave DogEffect();
Wave ClickEffect();
std::vector<Wave> CheerEffect();
std::vector<Wave> BooEffect();

} // namespace snd
