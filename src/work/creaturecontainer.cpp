// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/creaturecontainer.h"

#include "work/creature.h"

TCreatureContainer::TCreatureContainer(TCustomDivider* divider, const TRect& rect, bool autoArrange,
                                       bool slaughterPen)
    : TCustomContainer(divider, rect), AutoArrange(autoArrange), SlaughterPen(slaughterPen) {
}

// For example, the 13th hen (kind 3, index 12) goes to column 0 of row 1, so x = 0*29+5 = 5 and y
// = 1*13+120 = 133. kKindBase.at throws std::out_of_range for a kind outside 0..3.
QPoint TCreatureContainer::PlaceOf(int kind, int index) {
    return {(index % kPerRow) * kColumnStep + 5,
            (index / kPerRow) * kRowStep + kKindBase.at(static_cast<std::size_t>(kind))};
}

void TCreatureContainer::Arrange() {
    if (!AutoArrange) {
        return;
    }
    // One running count per kind, so each kind fills its own rows in the order the animals entered
    // the pen. Tokens that are not TCreature, or whose kind is above 3, keep their place.
    std::array<int, 4> placed{};
    for (TCustomCreature* c : Creatures) {
        auto* animal = dynamic_cast<TCreature*>(c);
        if (!animal || animal->Kind >= placed.size()) {
            continue;
        }
        const QPoint p = PlaceOf(animal->Kind, placed[animal->Kind]++);
        animal->MoveTo({BoundsRect.Left + p.x(), BoundsRect.Top + p.y()});
    }
}
