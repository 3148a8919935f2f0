// SPDX-License-Identifier: GPL-3.0-or-later
// "Slik ligger det an...": three gauges (village, chieftain, trade) and pages with the
// village's people, animals and goods.
#pragma once

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class TCustomImage;
class TImageList;
class TVillage;

class TVillageStatusForm : public QDialog {
    Q_OBJECT
  public:
    explicit TVillageStatusForm(QWidget* parent = nullptr);
    ~TVillageStatusForm() override;

    void SetVillage(const TVillage* village) { village_ = village; }
    // The goods icons of the main window, by goods kind.
    void SetGoodsImages(const TImageList* images) { goodsImages_ = images; }

    void SetVillageValue(long double value);
    void SetChiefValue(long double value);
    void SetTradeValue(long double value);
    long double VillageValue() const { return villageValue_; }
    long double ChiefValue() const { return chiefValue_; }
    long double TradeValue() const { return tradeValue_; }

    // The number labels and the three pages, when a village is set.
    void Fill();

    QFrame* VillageShape;
    QFrame* ChiefShape;
    QFrame* TradeShape;
    QTabWidget* Pages;
    TCustomImage* HumanImage;
    TCustomImage* CattleImage;
    TCustomImage* TradeImage;
    QLabel* ElderLabel;
    QLabel* MenLabel;
    QLabel* WomenLabel;
    QLabel* ChildLabel;
    QLabel* InfantLabel;
    QLabel* CowLabel;
    QLabel* PigLabel;
    QLabel* SheepLabel;
    QLabel* HenLabel;
    QPushButton* ChronicleButton; // opens the reign's chronicle

  signals:
    void ChronicleRequested();

  private:
    void SetGauge(QFrame* shape, long double value);
    void DrawPeople();
    void DrawAnimals();
    void DrawGoods();

    std::unique_ptr<TImageList> smallCattle_; // cow, pig, sheep, hen, a small person
    const TImageList* goodsImages_ = nullptr;
    const TVillage* village_ = nullptr;
    long double villageValue_ = 0.5L;
    long double chiefValue_ = 0.5L;
    long double tradeValue_ = 0.5L;
};
