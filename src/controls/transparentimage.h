// SPDX-License-Identifier: GPL-3.0-or-later
// An image control that lets the background show through one colour of its picture.
#pragma once

#include "controls/customimage.h"

#include <QColor>

enum TTranspColourLoc { tclUpperLeft, tclUpperRight, tclLowerLeft, tclLowerRight, tclCustom };

class TTransparentImage : public TCustomImage {
    Q_OBJECT
  public:
    explicit TTransparentImage(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture) override;

    QRgb TranspColour() const { return transpColour_; }
    // Sets the colour itself; the location becomes tclCustom.
    void SetTranspColour(QRgb colour);
    TTranspColourLoc TranspColourLoc() const { return loc_; }
    // Takes the colour from the named corner pixel of the picture (tclCustom keeps it).
    void SetTranspColourLoc(TTranspColourLoc loc);

    // What the control draws over its background: the picture placed as DestRect says on
    // a work image of the control's size filled with the transparent colour, with that
    // colour made transparent.
    QImage Composed() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRgb transpColour_ = qRgb(0, 0, 0);
    TTranspColourLoc loc_ = tclLowerLeft;
};
