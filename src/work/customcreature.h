// SPDX-License-Identifier: GPL-3.0-or-later
// A token: a small picture of a villager or an animal lying on a divider. Tokens are plain
// objects; the divider draws them into its buffer and they repaint only their own rectangle.
#pragma once

#include "work/rect.h"

#include <QPoint>

class QPainter;
class TCustomContainer;
class TCustomDivider;
class TImageList;

class TCustomCreature {
  public:
    // Positions are divider client coordinates; the size is the image list's item size.
    TCustomCreature(TCustomDivider* divider, int x, int y, const TImageList* images,
                    TCustomContainer* container);
    virtual ~TCustomCreature() = default;
    TCustomCreature(const TCustomCreature&) = delete;
    TCustomCreature& operator=(const TCustomCreature&) = delete;

    virtual void DrawFrame(QPainter& canvas);
    virtual void Draw(QPainter& canvas);

    bool Selected() const { return selected_; }
    void SetSelected(bool value);
    // Every move goes through MoveTo: it repaints the old and new place and keeps the token
    // inside the divider.
    void MoveTo(QPoint p);
    void MoveBy(int dx, int dy);
    // Membership only: the token is neither moved nor repainted.
    virtual void SetContainer(TCustomContainer* container);
    TCustomContainer* Container() const { return container_; }

    TCustomDivider* Divider = nullptr; // set by the divider's AddCreature
    const TImageList* Images = nullptr;
    TRect BoundsRect;
    int ImageIndex = 0;

  protected:
    void Invalidate() const;

  private:
    // Takes tokens out of their containers' lists itself, in one pass per container.
    friend class TCustomDivider;
    TCustomContainer* container_ = nullptr;
    bool selected_ = false;
};
