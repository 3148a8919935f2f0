// SPDX-License-Identifier: GPL-3.0-or-later
// The screens that plug into the main window, made in the order the game needs them: the
// event deck, the six decision generators and the decision window, the council picture, the
// work division and slaughter screens and the encyclopedia window. They fill the main
// window's hooks; the main window's widgets own the screens' widgets.
#pragma once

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

class TGameScreens : public QObject {
    Q_OBJECT
  public:
    explicit TGameScreens(TMainForm& form);
    ~TGameScreens() override;

    TCouncilImage* Council() const { return council_; }
    TDecisionForm* DecisionForm() const { return decisionForm_; }
    TWorkScreen* WorkScreen() const { return workScreen_; }
    TSlaughterScreen* SlaughterScreen() const { return slaughterScreen_; }
    TBrowserWin* Browser() const { return browser_; }
    TCatastQueue& Catasts() { return *catasts_; }

  private:
    void HookWork();
    void HookCouncil();
    void HookMarketAndBrowser();

    TMainForm& form_;
    std::unique_ptr<TCatastQueue> catasts_;
    std::array<std::unique_ptr<TDecisionGenerator>, 6> generators_;
    TDecisionForm* decisionForm_ = nullptr;
    TCouncilImage* council_ = nullptr;
    TWorkScreen* workScreen_ = nullptr;
    TSlaughterScreen* slaughterScreen_ = nullptr;
    TBrowserWin* browser_ = nullptr;
};
