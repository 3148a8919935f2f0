// SPDX-License-Identifier: GPL-3.0-or-later
// The work division screen: every child and adult of the village as a token over
// "WorkDiv.bmp", in the pool of persons without work at the top or in one of the four work
// areas. The main window puts it on its work page and forwards the village's births and
// deaths to it.
#pragma once

#include "village/village.h"
#include "work/rect.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TImageList;
class THuman;
class THumanContainer;
class THumanContainerII;
class THumanDivider;
class TSeasonChangeInfo;

class TWorkScreen : public QWidget {
    Q_OBJECT
  public:
    // The person pictures (man, woman, child) belong to the caller and must outlive the
    // screen.
    explicit TWorkScreen(const TImageList* personImages, QWidget* parent = nullptr);
    ~TWorkScreen() override;

    THumanDivider* WorkDivider() const { return divider_; }
    THumanContainerII* PoolContainer() const { return pool_; }
    // The area of work group 1..4.
    THumanContainer* WorkArea(int workKind) const;
    const std::vector<std::unique_ptr<THuman>>& HumanTokens() const { return tokens_; }

    // One token per person of the village, all of them to the pool.
    void BuildTokens(const TVillage& village);
    // Puts children and adults on the screen and takes everyone else off, then lays out
    // every area.
    void SyncWorkTokens();
    // The village's callbacks: add a token per newborn, free the token of each dead person.
    void PersonsBorn(const THumanList& persons);
    void PersonsDied(const THumanList& persons);
    // The same, and the births counted by sex and the deaths by age class in the record.
    void PersonsBorn(const THumanList& persons, TSeasonChangeInfo& record);
    void PersonsDied(const THumanList& persons, TSeasonChangeInfo& record);
    void FreeTokens();

    // The screen was opened: no area music until the mouse moves onto an area.
    void Shown();
    // The mouse at (x, y) over the divider: starts the music of the area under it, once per
    // area, and stops it over the pool and outside the areas.
    void AreaSound(int x, int y);
    int WorkSound() const { return workSound_; }
    void SetWorkSound(int value) { workSound_ = value; }

    // Sound output; the game's sound player unless replaced (tests listen here).
    std::function<void(const QString& file, int channel)> PlayLooped;
    std::function<void(int channel)> StopChannel;

    // The area rectangles on the background, by work group (0 is the pool).
    static const std::array<TRect, 5> kAreaRects;
    // The area music, by work group (none for the pool).
    static const std::array<QString, 5> kAreaSounds;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QPixmap background_;
    THumanDivider* divider_;
    THumanContainerII* pool_ = nullptr;
    std::array<THumanContainer*, 5> areas_{};
    const TImageList* personImages_;
    std::vector<std::unique_ptr<THuman>> tokens_;
    int workSound_ = 0;
};
