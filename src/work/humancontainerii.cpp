// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/humancontainerii.h"

#include "village/humaninfo.h"
#include "work/human.h"

#include <algorithm>

void THumanContainerII::DrawOverlay(QPainter& /*canvas*/) {
}

void THumanContainerII::Arrange() {
    const int men = CountMen();
    const int women = CountWomen();
    const int children = CountChildren();
    const int total = std::max(1, children + men + women);
    // 32 pixels are kept free at the right for the last picture.
    const int step = std::min(kMaxStep, (BoundsRect.Width() - 32) / total);
    int menOffset = 0;
    int womenOffset = men * step;
    int childrenOffset = (men + women) * step;
    const int x0 = BoundsRect.Left + 5;
    const int y0 = BoundsRect.Top + 4;
    // The tokens repaint their own old and new places; the pool has no counts to refresh.
    for (THuman* token : Humans()) {
        token->SetSelected(false);
        const THumanInfo& p = *token->Info;
        if (p.IsChild()) {
            token->MoveTo({x0 + childrenOffset, y0});
            childrenOffset += step;
        } else if (p.IsMan()) {
            token->MoveTo({x0 + menOffset, y0});
            menOffset += step;
        } else if (p.IsWoman()) {
            token->MoveTo({x0 + womenOffset, y0 + 3});
            womenOffset += step;
        }
    }
}
