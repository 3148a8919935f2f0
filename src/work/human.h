// SPDX-License-Identifier: GPL-3.0-or-later
// A villager's token on the work division screen: a man, a woman or a child, drawn from the
// person record it stands for.
#pragma once

#include "work/customcreature.h"

class THumanInfo;

class THuman : public TCustomCreature {
  public:
    THuman(TCustomDivider* divider, int x, int y, THumanInfo* info, const TImageList* images,
           TCustomContainer* container);

    // Picks the picture again first: a child who has grown up shows as a man or a woman.
    void Draw(QPainter& canvas) override;

    // Picture 0 man, 1 woman, 2 everyone else (the child picture).
    static int ImageIndexOf(const THumanInfo& info);

    THumanInfo* Info; // belongs to the village
};
