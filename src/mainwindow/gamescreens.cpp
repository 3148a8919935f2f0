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

    council_->OnAllAdvised = [this] { form_.OnAllAdvised(); };
    council_->OnAdvice = [this](const TAdviceNode& item) { form_.OnAdvice(item.Sound); };
    connect(browser_, &TBrowserWin::Shown, this, [this] { form_.OnBrowserActiveChanged(true); });
    connect(browser_, &TBrowserWin::Hidden, this, [this] { form_.OnBrowserActiveChanged(false); });
    form.SetScreens(this);
}

TGameScreens::~TGameScreens() = default;

// Work division and slaughter --------------------------------------------------------------

void TGameScreens::NewVillage(TVillage&) {
    // The work is divided on the work screen, from the tokens BuildTokens makes.
}

void TGameScreens::BuildTokens(TVillage& village) {
    ::BuildTokens(village, *workScreen_, *slaughterScreen_);
}

void TGameScreens::FreeTokens() {
    ::FreeTokens(*workScreen_, *slaughterScreen_);
}

void TGameScreens::ShowWorkPage() {
    workScreen_->Shown();
}

void TGameScreens::ShowCattlePage() {
}

void TGameScreens::SlaughterMarked(TVillage& village) {
    slaughterScreen_->SlaughterMarked(village);
}

void TGameScreens::RemoveSlaughteredTokens() {
    slaughterScreen_->RemoveSlaughteredTokens();
}

void TGameScreens::SyncWorkTokens() {
    workScreen_->SyncWorkTokens();
}

void TGameScreens::ArrangeSlaughterPen() {
    slaughterScreen_->ArrangeLivePen();
    workScreen_->SetWorkSound(0); // a new season starts with no area's music chosen
}

// The main window counts births and deaths in the season record itself; the screens only add
// and remove tokens.
void TGameScreens::PersonsBorn(const THumanList& persons) {
    workScreen_->PersonsBorn(persons);
}

void TGameScreens::PersonsDied(const THumanList& persons) {
    workScreen_->PersonsDied(persons);
}

void TGameScreens::AnimalsBorn(const TAnimalCounts& counts) {
    slaughterScreen_->AnimalsBorn(counts);
}

void TGameScreens::AnimalsDied(const TAnimalCounts& counts) {
    slaughterScreen_->AnimalsDied(counts);
}

// Council, decisions and events --------------------------------------------------------------

void TGameScreens::StartMeeting(int condition) {
    council_->StartMeeting(condition);
}

bool TGameScreens::CouncilShown() {
    return true; // the meeting is held by clicking the councillors on the page
}

void TGameScreens::SetCouncilBackground(const QString& pictureFile) {
    council_->LoadPicture(pictureFile);
}

void TGameScreens::SetDecisionGenerator(int fileIndex) {
    decisionForm_->SetGenerator(generators_.at(static_cast<std::size_t>(fileIndex)).get());
}

std::optional<int> TGameScreens::ShowDecisionWindow() {
    return decisionForm_->Execute() ? std::optional<int>(decisionForm_->Score()) : std::nullopt;
}

TEventOutcome TGameScreens::ApplyEvent(TVillage& village, TSeason ending, std::int32_t& countdown) {
    const std::optional<TCatastSpecial> special =
        ApplyPendingEvent(*catasts_, village, ending, countdown, Settings().CatastrophyRandom,
                          Settings().CatastrophyPeriod,
                          [this](const TCatastNode& event) { ShowCatastEvent(&form_, event); });
    return TEventOutcome{special.has_value(), static_cast<std::uint8_t>(special.value_or(csNone))};
}

// Market and browser --------------------------------------------------------------------------

bool TGameScreens::RunMarket(TVillage& village) {
    // A new market window for every visit; it reads the market settings afresh.
    TMarketForm market(&form_, &form_.BubbleImages(), &form_.GoodsImages());
    market.Run(Settings().ChieftainName, Settings().ChieftainFace, village.Trade);
    return market.Traded;
}

void TGameScreens::ShowBrowserPage(const QString& page) {
    browser_->ShowPage(page == Settings().PersonalPage ? TBrowserWin::OwnPage() : page);
}
