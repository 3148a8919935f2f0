// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that work in every window of the game, also over a dialog: M mutes and unmutes
// all sound, I opens the options window. A key typed into a text field stays a letter.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class TGameKeys : public QObject {
  public:
    static constexpr int kMuteKey = Qt::Key_M;
    static constexpr int kOptionsKey = Qt::Key_I;

    // Watches every key the application receives while this object lives.
    TGameKeys(QObject* parent, std::function<void()> toggleMute, std::function<void()> options);

    // Whether keys given to `focus` are typed text: a line or text field that can be edited, a
    // number field, an editable list.
    static bool Typing(const QWidget* focus);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> toggleMute_;
    std::function<void()> options_;
};
