// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's memory goes back to the system.
#pragma once

// Blocks of 64 KiB and more (pictures above all: a decoded screen is over a megabyte) are
// taken straight from the system and given back as soon as they are freed, so a window's
// pictures do not stay in the process's memory after the window is gone. Called first thing.
void ReturnFreedPicturesPromptly();
