// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/gamescreens.h"

#include "browser/browserwin.h"
#include "controls/imagelist.h"
#include "council/catastdlg.h"
#include "council/catastqueue.h"
#include "council/catastrules.h"
#include "council/councilimage.h"
#include "council/datafaultbox.h"
#include "council/decisionform.h"
#include "council/decisiongenerator.h"
#include "mainwindow/mainform.h"
#include "market/marketform.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "village/village.h"
#include "work/slaughterscreen.h"
#include "work/tokens.h"
#include "work/workscreen.h"

TGameScreens::TGameScreens(TMainForm& form) : QObject(&form), form_(form) {
    const TSettings& s = Settings();
    // A fault in a data file is shown to the player once, naming the file.
    ShowDataFaultsInMessageBoxes(&form);

    catasts_ = std::make_unique<TCatastQueue>();
    catasts_->LoadFromFile(s.DataPath + QStringLiteral("Catasts.txt"));
    for (std::size_t i = 0; i < generators_.size(); ++i) {
        generators_[i] = std::make_unique<TDecisionGenerator>(s.DataPath + DecisionFiles[i]);
    }
    decisionForm_ = new TDecisionForm(&form);
    council_ = new TCouncilImage(form.CouncilPage(), 0, 0, nullptr, &form.BubbleImages(),
                                 s.DataPath + QStringLiteral("advice.txt"));
    council_->LoadPicture(ResolvePath(s.PicsPath + QStringLiteral("Consult.bmp")));
    workScreen_ = new TWorkScreen(&form.PersonImages(), form.WorkPage());
    slaughterScreen_ = new TSlaughterScreen(&form.AnimalImages(), form.CattlePage());
    browser_ = new TBrowserWin(&form);

    HookWork();
    HookCouncil();
    HookMarketAndBrowser();
}

TGameScreens::~TGameScreens() = default;

void TGameScreens::HookWork() {
    TGameHooks& h = form_.Hooks;
    h.BuildTokens = [this] { BuildTokens(*form_.Village(), *workScreen_, *slaughterScreen_); };
    h.FreeTokens = [this] { FreeTokens(*workScreen_, *slaughterScreen_); };
    h.ShowWorkPage = [this] { workScreen_->Shown(); };
    h.ShowCattlePage = [] {};
    h.SlaughterMarked = [this] { slaughterScreen_->SlaughterMarked(*form_.Village()); };
    h.RemoveSlaughteredTokens = [this] { slaughterScreen_->RemoveSlaughteredTokens(); };
    h.SyncWorkTokens = [this] { workScreen_->SyncWorkTokens(); };
    h.ArrangeSlaughterPen = [this] {
        slaughterScreen_->ArrangeLivePen();
        workScreen_->SetWorkSound(0); // a new season starts with no area's music chosen
    };
    // The main window counts births and deaths in the season record itself; the screens
    // only add and remove tokens.
    h.PersonsBorn = [this](const THumanList& l) { workScreen_->PersonsBorn(l); };
    h.PersonsDied = [this](const THumanList& l) { workScreen_->PersonsDied(l); };
    h.AnimalsBorn = [this](const TAnimalCounts& c) { slaughterScreen_->AnimalsBorn(c); };
    h.AnimalsDied = [this](const TAnimalCounts& c) { slaughterScreen_->AnimalsDied(c); };
}

void TGameScreens::HookCouncil() {
    TGameHooks& h = form_.Hooks;
    council_->OnAllAdvised = [this] { form_.OnAllAdvised(); };
    council_->OnAdvice = [this](const TAdviceNode& item) { form_.OnAdvice(item.Sound); };
    h.StartMeeting = [this](int condition) { council_->StartMeeting(condition); };
    // The meeting is held by clicking the councillors on the page.
    h.CouncilShown = [] {};
    h.SetCouncilBackground = [this](const QString& file) { council_->LoadPicture(file); };
    h.SetDecisionGenerator = [this](int index) {
        decisionForm_->SetGenerator(generators_.at(static_cast<std::size_t>(index)).get());
    };
    h.ShowDecisionWindow = [this]() -> std::optional<int> {
        return decisionForm_->Execute() ? std::optional<int>(decisionForm_->Score()) : std::nullopt;
    };
    h.ApplyEvent = [this](TSeason ending, std::int32_t& countdown) {
        const std::optional<TCatastSpecial> special =
            ApplyPendingEvent(*catasts_, *form_.Village(), ending, countdown,
                              Settings().CatastrophyRandom, Settings().CatastrophyPeriod,
                              [this](const TCatastNode& event) { ShowCatastEvent(&form_, event); });
        return TEventOutcome{special.has_value(),
                             static_cast<std::uint8_t>(special.value_or(csNone))};
    };
}

void TGameScreens::HookMarketAndBrowser() {
    TGameHooks& h = form_.Hooks;
    h.RunMarket = [this] {
        // A new market window for every visit; it reads the market settings afresh.
        TMarketForm market(&form_, &form_.BubbleImages(), &form_.GoodsImages());
        market.Run(Settings().ChieftainName, Settings().ChieftainFace, form_.Village()->Trade);
        return market.Traded;
    };
    h.ShowBrowserPage = [this](const QString& page) {
        browser_->ShowPage(page == Settings().PersonalPage ? TBrowserWin::OwnPage() : page);
    };
    connect(browser_, &TBrowserWin::Shown, this, [this] { form_.OnBrowserActiveChanged(true); });
    connect(browser_, &TBrowserWin::Hidden, this, [this] { form_.OnBrowserActiveChanged(false); });
}
