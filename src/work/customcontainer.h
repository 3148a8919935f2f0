// SPDX-License-Identifier: GPL-3.0-or-later
// An area of a divider's background that holds tokens: a work group, the pool of persons
// without work, or a pen. The container lists its tokens but does not own them.
#pragma once

#include "work/rect.h"

#include <vector>

class QPainter;
class TCustomCreature;
class TCustomDivider;

class TCustomContainer {
  public:
    TCustomContainer(TCustomDivider* divider, const TRect& rect);
    virtual ~TCustomContainer() = default;
    TCustomContainer(const TCustomContainer&) = delete;
    TCustomContainer& operator=(const TCustomContainer&) = delete;

    // Drawn after the background and before the tokens.
    virtual void DrawOverlay(QPainter& canvas);
    // Where DrawOverlay may draw: the divider paints the overlay when this meets the
    // repainted area.
    virtual TRect OverlayRect() const { return BoundsRect; }

    void Remove(const TCustomCreature* creature);

    TRect BoundsRect;
    TCustomDivider* Divider;
    std::vector<TCustomCreature*> Creatures; // in the order they entered

  protected:
    void Invalidate(const TRect& rect) const;
};
