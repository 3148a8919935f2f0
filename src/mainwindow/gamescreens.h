// SPDX-License-Identifier: GPL-3.0-or-later
// The screens that plug into the main window: the event deck, the six decision generators and
// the decision window, the council picture, the work division and slaughter screens and the
// encyclopedia window. They fill the main window's seam; the main window's widgets own the
// screens' widgets. Each part is made when the game first needs it; BuildNext makes the next
// part not made yet, so the program can make them one by one while the opening picture is up.
#pragma once

#include "game/gameseams.h"

#include <QObject>
#include <array>
#include <memory>

class TBrowserWin;
class TCatastQueue;
class TCouncilImage;
class TDecisionForm;
class TDecisionGenerator;
class TMainForm;
class TSlaughterScreen;
class TWorkScreen;

class TGameScreens : public QObject, public IGameScreens {
    Q_OBJECT
  public:
    // Whether the constructor makes every part at once, in the order above, or leaves each
    // part until it is first needed (or made by BuildNext).
    enum class TBuild { All, OnDemand };

    // Joins the form as its screens.
    explicit TGameScreens(TMainForm& form, TBuild build = TBuild::All);
    ~TGameScreens() override;

    void NewVillage(TVillage& village) override;
    void BuildTokens(TVillage& village) override;
    void SlaughterMarked(TVillage& village) override;
    void RemoveSlaughteredTokens() override;
    void SyncWorkTokens() override;
    void ArrangeSlaughterPen() override;
    void FreeTokens() override;
    void ShowWorkPage() override;
    void ShowCattlePage() override;
    void PersonsBorn(const THumanList& persons) override;
    void PersonsDied(const THumanList& persons) override;
    void AnimalsBorn(const TAnimalCounts& counts) override;
    void AnimalsDied(const TAnimalCounts& counts) override;
    TEventOutcome ApplyEvent(TVillage& village, TSeason ending, std::int32_t& countdown) override;
    void StartMeeting(int condition) override;
    bool CouncilShown() override;
    void SetCouncilBackground(const QString& pictureFile) override;
    void SetDecisionGenerator(int fileIndex) override;
    std::optional<int> ShowDecisionWindow() override;
    bool RunMarket(TVillage& village) override;
    void ShowBrowserPage(const QString& page) override;

    // Makes the next part not made yet; false once every part is made.
    bool BuildNext();
    bool AllBuilt() const;

    // Each part, made first if it is not yet.
    TCouncilImage* Council();
    TDecisionForm* DecisionForm();
    TWorkScreen* WorkScreen();
    TSlaughterScreen* SlaughterScreen();
    TBrowserWin* Browser();
    TCatastQueue& Catasts();

  private:
    TDecisionGenerator& Generator(std::size_t index);

    TMainForm& form_;
    std::unique_ptr<TCatastQueue> catasts_;
    std::array<std::unique_ptr<TDecisionGenerator>, 6> generators_;
    TDecisionForm* decisionForm_ = nullptr;
    TCouncilImage* council_ = nullptr;
    TWorkScreen* workScreen_ = nullptr;
    TSlaughterScreen* slaughterScreen_ = nullptr;
    TBrowserWin* browser_ = nullptr;
};
