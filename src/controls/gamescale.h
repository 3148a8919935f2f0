// SPDX-License-Identifier: GPL-3.0-or-later
// The scale the game is drawn at. Every window keeps the 640 × 480 logical coordinates of its
// design; the whole program is shown at the largest uniform scale at which that panel fits the
// screen (or the game's window), so positions, zones and drags work unchanged at every size
// while text and pictures are drawn at the screen's own resolution.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QMouseEvent;
class QWidget;

// The logical size of the game's panel.
inline constexpr QSize kPanelSize(640, 480);

// The largest uniform scale at which the panel fits into `pixels` (device pixels); 1 for an
// empty size. Fractional scales are kept as they are.
qreal FitScale(QSize pixels);

// The scale the program is drawn at now (1 until SetGameScale is first called).
qreal GameScale();

// Draws the whole program at `scale` from now on. Best called before the first window is
// made; a later call rescales the windows that are up (window mode, when the game's window
// changes size), and the windows must then be given their new logical sizes.
void SetGameScale(qreal scale);

// The logical pixel of `widget` under the pointer of `event`. At a scale above 1 a device
// pixel lies inside one logical pixel, and that pixel is the one drawn there. Qt rounds a
// widget's mouse position to whole logical pixels, which picks the right or lower neighbour
// for half of the device pixels; the position in the window keeps the fraction.
QPoint PixelUnder(const QWidget& widget, const QMouseEvent& event);

// Tells who draws pictures that the scale has changed, so cached pictures are made anew.
class TGameScaleNotifier : public QObject {
    Q_OBJECT
  public:
    static TGameScaleNotifier& Instance();

  signals:
    void ScaleChanged(qreal scale);
};
