// SPDX-License-Identifier: GPL-3.0-or-later
// The season report: sentences and little pictures of who and what was born and died, the
// season's food and fodder, and why people died.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class TCustomImage;
class TTransparentImage;
class TImageList;
class TSeasonChangeInfo;

class TSeasonInfoForm : public QDialog {
    Q_OBJECT
  public:
    explicit TSeasonInfoForm(QWidget* parent = nullptr);
    ~TSeasonInfoForm() override;

    // Caption, the four sentences and the four pictures from the record of the change.
    void Fill(const TSeasonChangeInfo& record);

    QLabel* BirthLabel;
    QLabel* DeathLabel;
    QLabel* CattleBirthLabel;
    QLabel* CattleDeathLabel;
    // Where the food came from and went, the fodder, and the main reason for the deaths.
    QLabel* FoodLabel;
    QLabel* FodderLabel;
    QLabel* ReasonLabel;
    TCustomImage* BornHumanImage;
    TCustomImage* DeadHumanImage;
    TTransparentImage* BornCattleImage;
    TTransparentImage* DeadCattleImage;

  private:
    // A report higher than the screen has room for scrolls; the window is no higher than the
    // screen.
    static constexpr int kScreenMargin = 8;
    static constexpr int kFrameAllowance = 30; // a window manager's title bar
    static constexpr int kSmallestSheet = 160;

    void FitToScreen();
    void DrawPictures(const TSeasonChangeInfo& record);

    QScrollArea* scroll_ = nullptr;
    QPushButton* close_ = nullptr;

    std::unique_ptr<TImageList> smallHumans_; // 16 × 16, one small person
    std::unique_ptr<TImageList> smallCattle_; // 14 × 14, cow, pig, sheep, hen
    const TSeasonChangeInfo* record_ = nullptr;
};
