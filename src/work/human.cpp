// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/human.h"

#include "village/humaninfo.h"

// The token picks its picture here so it has one before its first Draw; Draw picks it again from
// the same record.
THuman::THuman(TCustomDivider* divider, int x, int y, THumanInfo* info, const TImageList* images,
               TCustomContainer* container)
    : TCustomCreature(divider, x, y, images, container), Info(info) {
    ImageIndex = ImageIndexOf(*info);
}

void THuman::Draw(QPainter& canvas) {
    ImageIndex = ImageIndexOf(*Info);
    TCustomCreature::Draw(canvas);
}

// IsMan is tested before IsWoman, so a record for which both hold shows as a man.
int THuman::ImageIndexOf(const THumanInfo& info) {
    if (info.IsMan()) {
        return 0;
    }
    return info.IsWoman() ? 1 : 2;
}
