// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/customcontainer.h"

#include "work/customdivider.h"

#include <algorithm>

TCustomContainer::TCustomContainer(TCustomDivider* divider, const TRect& rect)
    : BoundsRect(rect), Divider(divider) {
}

void TCustomContainer::DrawOverlay(QPainter& /*canvas*/) {
}

// Only the first occurrence is erased, and a token that is not listed is ignored.
void TCustomContainer::Remove(const TCustomCreature* creature) {
    const auto it = std::find(Creatures.begin(), Creatures.end(), creature);
    if (it != Creatures.end()) {
        Creatures.erase(it);
    }
}

// Without a divider there is nothing to repaint. With one, the rectangle goes through
// InvalidateRect, so an open update batch collects it.
void TCustomContainer::Invalidate(const TRect& rect) const {
    if (Divider) {
        Divider->InvalidateRect(rect);
    }
}
