// SPDX-License-Identifier: GPL-3.0-or-later
// The archive window "Arkiv": save the game, open a saved game, or leave the program; below,
// the reign's chronicle and the options window.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QFileDialog;
class QPushButton;
class TPictureButton;

class TArkivForm : public QDialog {
    Q_OBJECT
  public:
    explicit TArkivForm(QWidget* parent = nullptr);

    static constexpr int kLeave = 201;
    static constexpr int kSave = 202;
    static constexpr int kOpen = 203;
    static constexpr int kChronicle = 204;
    static constexpr int kOptions = 205;

    void BtnSaveClick();
    void BtnLoadClick();
    void BtnExitClick();
    // Asks for a saved game to open, in the folder of the last one opened (the saved-games
    // folder at first). Empty when the player cancels.
    QString AskOpenFile();

    // The file chosen in the last save or open dialog.
    const QString& FileName() const { return fileName_; }

    // The save dialog (save) or the open dialog for saved games in `folder`, the save dialog
    // proposing `name`: Qt's own file dialog, sized so names and dates show whole.
    static std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, bool save,
                                                       const QString& folder, const QString& name);

    // Asks for a file: (save?, folder, proposed name) → the chosen file, empty when
    // cancelled. A file dialog unless replaced (tests answer it themselves).
    std::function<QString(bool save, const QString& folder, const QString& name)> AskFileName;

    TPictureButton* BtnSave;
    TPictureButton* BtnLoad;
    TPictureButton* BtnExit;
    QPushButton* BtnChronicle; // the reign's chronicle
    QPushButton* BtnOptions;   // the options window

  private:
    QString fileName_;
    QString openFolder_;
};
