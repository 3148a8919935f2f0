// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen or window: the game's main window either covers the screen or is an ordinary
// resizable window, and in both the game is drawn at the scale that fits it (see gamescale.h).
// In a window the scale follows the window's size live.
#pragma once

#include <QObject>

class QWidget;

// Sets the scale the game's window will be drawn at in that mode on the main screen, before
// the window is made, so that its pictures are not drawn twice at the start.
void SetScaleForMode(bool fullScreen);

// Makes `window` the game's window and shows it full screen or as a window.
void ShowGameWindow(QWidget& window, bool fullScreen);

// Switches the game's window between full screen and a window (the options window, and F11
// in any of the game's windows). Does nothing before ShowGameWindow.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();

// Tells who stores the player's choice that the game's window has switched.
class TWindowModeNotifier : public QObject {
    Q_OBJECT
  public:
    static TWindowModeNotifier& Instance();

  signals:
    void FullScreenChanged(bool fullScreen);
};
