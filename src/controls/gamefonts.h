// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the game's windows are designed in, mapped onto the free fonts installed with
// the game, and the application font every window inherits.
#pragma once

// Registers the font substitutions and sets the application font. The game calls it once at
// start; tests that measure texts call it too, so they lay text out exactly as the game does.
void UseGameFonts();
