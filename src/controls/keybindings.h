// SPDX-License-Identifier: GPL-3.0-or-later
// The game's keys for pupils who use the keyboard. A key bound to a widget works while the
// widget is on screen, pressed anywhere in the widget's window; a key bound to the program
// works in every window of it, over dialogs too. Neither acts while the pupil types into a
// text field, nor with Ctrl, Alt or the system key held.
//
// Unlike QShortcut a binding does not need the window to be the active one: on a bare X
// session with no window manager nothing makes the game's window active again after a dialog
// closes, but its keys still arrive there.
#pragma once

#include <functional>

class QObject;
class QWidget;

// `key` (a Qt::Key) pressed in `owner`'s window does `action` while `owner` is visible and
// enabled. The binding ends with the owner.
void BindKey(QWidget* owner, int key, std::function<void()> action);
// `key` pressed in any window of the program does `action`, as long as `owner` lives.
void BindProgramKey(QObject* owner, int key, std::function<void()> action);

// Whether keys given to `focus` are typed text: a line or text field that can be edited, a
// number field, an editable list.
bool TypingInto(const QWidget* focus);
