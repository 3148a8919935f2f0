// SPDX-License-Identifier: GPL-3.0-or-later
// The options window "Innstillinger": the volumes of music and ambience, of speech and of
// effects, mute, full screen or window, and autosave each season. Every change is told at
// once (the main window applies it while the window is still open).
#pragma once

#include "settings/options.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

class TOptionsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    // Shows the options without telling them as a change.
    void SetOptions(const TOptions& options);
    TOptions Options() const;

    QSlider* MusicSlider;
    QSlider* SpeechSlider;
    QSlider* EffectsSlider;
    QCheckBox* CbMute;
    QRadioButton* RbFullScreen;
    QRadioButton* RbWindow;
    QCheckBox* CbAutosave;
    QPushButton* BtnClose;

  signals:
    void OptionsChanged(const TOptions& options);

  private:
    QSlider* VolumeRow(QGridLayout* grid, const QString& text, int row);
    void Changed();

    bool filling_ = false;
};
