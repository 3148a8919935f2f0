// SPDX-License-Identifier: GPL-3.0-or-later
// The slaughter screen: every animal of the village as a token over "SlaughtD.bmp". The
// upper pen holds the living animals in rows by kind; animals dragged into the lower pen
// are marked and slaughtered at the next season change. The main window puts it on its
// cattle page and forwards the village's animal births and deaths to it.
#pragma once

#include "village/village.h"
#include "work/rect.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class TCreature;
class TCreatureContainer;
class TCreatureDivider;
class TImageList;
class TSeasonChangeInfo;

class TSlaughterScreen : public QWidget {
    Q_OBJECT
  public:
    static const TRect kLivePenRect;
    static const TRect kSlaughterPenRect;

    // The animal pictures (four living kinds, then their slaughtered looks) belong to the
    // caller and must outlive the screen.
    explicit TSlaughterScreen(const TImageList* animalImages, QWidget* parent = nullptr);
    ~TSlaughterScreen() override;

    TCreatureDivider* SlaughterDivider() const { return divider_; }
    TCreatureContainer* LivePen() const { return livePen_; }
    TCreatureContainer* SlaughterPenContainer() const { return slaughterPen_; }
    const std::vector<std::unique_ptr<TCreature>>& AnimalTokens(int kind) const {
        return tokens_.at(static_cast<std::size_t>(kind));
    }

    // One token per animal the village counts, all in the pen of living animals.
    void BuildTokens(const TVillage& village);
    // The village's callbacks: new tokens in the pen of living animals, or the oldest
    // tokens of each kind freed.
    void AnimalsBorn(const TAnimalCounts& counts);
    void AnimalsDied(const TAnimalCounts& counts);
    // The same, and the counts recorded per kind in the season record.
    void AnimalsBorn(const TAnimalCounts& counts, TSeasonChangeInfo& record);
    void AnimalsDied(const TAnimalCounts& counts, TSeasonChangeInfo& record);
    // Season change, before the step: slaughter what lies in the lower pen, then take the
    // marked tokens away.
    void SlaughterMarked(TVillage& village) const;
    void RemoveSlaughteredTokens();
    // After the step: born and dead animals show.
    void ArrangeLivePen();
    void FreeTokens();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    std::unique_ptr<TCreature> NewToken(int kind);

    QPixmap background_;
    TCreatureDivider* divider_;
    TCreatureContainer* livePen_ = nullptr;
    TCreatureContainer* slaughterPen_ = nullptr;
    const TImageList* animalImages_;
    std::array<std::vector<std::unique_ptr<TCreature>>, kAnimalKindCount> tokens_;
};
