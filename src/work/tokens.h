// SPDX-License-Identifier: GPL-3.0-or-later
// The token steps of a game that touch both screens: building all tokens for a new or
// opened game, and freeing them before the next game or at the end.
#pragma once

class TSlaughterScreen;
class TVillage;
class TWorkScreen;

// Person tokens first (and the work screen laid out), then the animal tokens.
void BuildTokens(const TVillage& village, TWorkScreen& work, TSlaughterScreen& slaughter);
void FreeTokens(TWorkScreen& work, TSlaughterScreen& slaughter);
