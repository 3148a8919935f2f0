// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/creaturedivider.h"

#include "work/creature.h"
#include "work/creaturecontainer.h"

#include <algorithm>
#include <vector>

namespace {

// True only for a TCreature with a nonzero slaughter mark, so other tokens never count as marked.
bool IsMarked(const TCustomCreature* c) {
    const auto* animal = dynamic_cast<const TCreature*>(c);
    return animal && animal->Slaughtered() != 0;
}

} // namespace

void TCreatureDivider::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) {
    // Returning before the base MouseDown leaves the selection as it is and never calls BeginDrag,
    // so the phase stays idle and the matching release does nothing.
    if (IsMarked(CreatureAt(x, y))) {
        return; // the choice is final for the season
    }
    TCustomDivider::MouseDown(button, shift, x, y);
}

void TCreatureDivider::DragDrop(const QObject* /*source*/, int x, int y) {
    TUpdateBatch batch(*this);
    TCustomContainer* target = ContainerAt(x, y);
    // The target and every pen the dragged animals left are collected once each. The target is
    // null when the drop misses every area; the animals then keep their containers, and the null
    // entry fails the cast below.
    std::vector<TCustomContainer*> touched{target};
    for (TCustomCreature* c : dragged_) {
        if (std::find(touched.begin(), touched.end(), c->Container()) == touched.end()) {
            touched.push_back(c->Container());
        }
        if (target) {
            c->SetContainer(target); // marks the animal when the target is the slaughter pen
        }
    }
    for (TCustomContainer* c : touched) {
        if (auto* pen = dynamic_cast<TCreatureContainer*>(c)) {
            pen->Arrange();
        }
    }
}

void TCreatureDivider::DoEndDrag(const QObject* target, int x, int y) {
    if (RubberBanding()) {
        // Marked animals are left out of the band, so they can never join a selection and be
        // dragged again.
        EndRubberBand([](const TCustomCreature& c) { return !IsMarked(&c); });
    } else {
        TCustomDivider::DoEndDrag(target, x, y);
    }
}
