// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/tokens.h"

#include "work/slaughterscreen.h"
#include "work/workscreen.h"

void BuildTokens(const TVillage& village, TWorkScreen& work, TSlaughterScreen& slaughter) {
    // Person tokens are built before animal tokens.
    work.BuildTokens(village);
    slaughter.BuildTokens(village);
}

void FreeTokens(TWorkScreen& work, TSlaughterScreen& slaughter) {
    // Each screen takes its tokens off its own divider before freeing them.
    work.FreeTokens();
    slaughter.FreeTokens();
}
