// SPDX-License-Identifier: GPL-3.0-or-later
// "Morsomt å vite...": one fact about the Viking age, with a picture and, where the fact has
// a page in the encyclopedia, "Les mer...".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TCustomImage;

class TPopupForm : public QDialog {
    Q_OBJECT
  public:
    explicit TPopupForm(QWidget* parent = nullptr);

    // Fills the window with fact number `n` (1-based, taken through the popup order) of the
    // popup file. A section without TEXT shows "Kan ikke finne node nummer n".
    void Prepare(int n, const QString& popupFile);
    // Prepare, then show modally; the result is Accepted for "Les mer...".
    int ShowFact(int n, const QString& popupFile);

    const QString& Url() const { return url_; }

    TCustomImage* PopupImage;
    QLabel* PopupLabel;
    QPushButton* MoreBtn;

  private:
    QString url_;
};
