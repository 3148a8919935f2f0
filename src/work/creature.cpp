// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/creature.h"

#include "work/creaturecontainer.h"

TCreature::TCreature(TCustomDivider* divider, int x, int y, std::uint8_t kind,
                     const TImageList* images, TCustomContainer* container)
    : TCustomCreature(divider, x, y, images, container), Kind(kind) {
    // The base constructor has already run SetContainer, and a virtual call made during
    // construction reaches only TCustomCreature's version, so an animal created directly in the
    // slaughter pen is not marked by it.
    ImageIndex = kind;
}

void TCreature::SetContainer(TCustomContainer* container) {
    const auto* pen = dynamic_cast<const TCreatureContainer*>(container);
    if (pen && pen->SlaughterPen) {
        SetSelected(false);
        SetSlaughtered(1);
    }
    TCustomCreature::SetContainer(container);
}

void TCreature::SetSlaughtered(std::uint8_t value) {
    if (value == slaughtered_) {
        return;
    }
    slaughtered_ = value;
    // For example, kind 2 shows picture 2 while alive and picture 6 once marked; an unchanged
    // value returned early above, so it causes no repaint.
    ImageIndex = value == 0 ? Kind : Kind + 4;
    Invalidate();
}
