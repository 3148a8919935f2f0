// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's windows appear on the screen. The game runs full screen with its 640 × 480
// panel in the middle; every other window is centred over that panel, and the market window
// covers the screen as the main window does. Each position is set on the window itself
// before it is mapped, so the game looks the same with or without a window manager (a kiosk
// or a bare X session has none: a window nobody places opens at the top left of the screen,
// and a request for full screen is never granted).
#pragma once

class QRect;
class QWidget;

// From now on every top-level window or dialog the program shows without placing it itself
// (the game's dialogs, message boxes, file dialogs, the encyclopedia) is centred over
// `panel` each time it is shown, and again when its own code changes its size while it is
// up. Popup menus and tool tips are left alone, and so is `panel`'s own window. A later call
// names another panel; once `panel` is gone, windows are centred on the screen.
void CentreWindowsOver(const QWidget* panel);

// Whether `window` was last placed by the centring above (not by its own code).
bool IsCentredOverGame(const QWidget& window);

// The rectangle, in screen coordinates, the windows are centred over: the panel named by
// CentreWindowsOver while its window is on screen, otherwise the screen `window` is on.
QRect GameArea(const QWidget& window);

// Moves `window` so that it lies centred over `area`, as far as the screen allows.
void CentreOver(QWidget& window, const QRect& area);

// Gives `window` the whole screen the game is on (geometry and full-screen state). Shown,
// it covers the screen even where no window manager grants full screen. While the game plays
// in a window, `window` covers that window instead, without a frame.
void CoverScreen(QWidget& window);
