// SPDX-License-Identifier: GPL-3.0-or-later
// A speech bubble drawn by the control that owns it: one picture of an image list with a
// word-wrapped text centred in the picture's text area. The council picture and the market
// window use it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;
class TImageList;

class TTextBubbla {
  public:
    // The bubble lies at (x, y) with the size of one picture of `images`; its text area is the
    // whole picture. It starts invisible, with picture 0 and no text. Neither the owner nor the
    // images are owned.
    TTextBubbla(QWidget* owner, const TImageList* images, int x, int y);

    // Stores the text; the owner repaints when it invalidates the bubble.
    void SetText(const QString& text) { Text_ = text; }
    const QString& Text() const { return Text_; }
    const QRect& BoundsRect() const { return BoundsRect_; }

    // Invalidates where the bubble was, moves its top-left corner to `p` and invalidates where
    // it is now.
    void MoveTo(QPoint p);
    void Invalidate() const;
    // Draws the picture and the text, in owner coordinates; nothing when invisible.
    void Paint(QPainter& painter) const;

    // Where the text is drawn, in owner coordinates: centred both ways on the text area, and
    // larger than it when the text needs more room.
    QRect TextBounds() const;
    // The bubble picture together with a text that may stick out of it.
    QRect Extent() const { return BoundsRect_.united(TextBounds()); }

    // The text area, relative to the bubble's top-left corner.
    QRect TextRect;
    int ImageIndex = 0;
    bool Visible = false;

  private:
    void PaintText(QPainter& painter) const;

    QWidget* Owner_;
    const TImageList* Images_;
    QRect BoundsRect_;
    QString Text_;
};
