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

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>

TGameScreens::TGameScreens(TMainForm& form, TBuild build) : QObject(&form), form_(form) {
    // A fault in a data file is shown to the player once, naming the file.
    ShowDataFaultsInMessageBoxes(&form);
    form.SetScreens(this);
    if (build == TBuild::All) {
        while (BuildNext()) {
        }
    }
}

bool TGameScreens::AllBuilt() const {
    return catasts_ && generators_.back() && decisionForm_ != nullptr && council_ != nullptr &&
           workScreen_ != nullptr && slaughterScreen_ != nullptr && browser_ != nullptr;
}

bool TGameScreens::BuildNext() {
    // The order in which the game meets them: the event deck and the decisions are read
    // first, so a fault in a data file is told in the same order as ever.
    if (!catasts_) {
        Catasts();
        return true;
    }
    for (std::size_t i = 0; i < generators_.size(); ++i) {
        if (!generators_[i]) {
            Generator(i);
            return true;
        }
    }
    if (decisionForm_ == nullptr) {
        DecisionForm();
    } else if (council_ == nullptr) {
        Council();
    } else if (workScreen_ == nullptr) {
        WorkScreen();
    } else if (slaughterScreen_ == nullptr) {
        SlaughterScreen();
    } else if (browser_ == nullptr) {
        Browser();
    } else {
        return false;
    }
    return true;
}

TCatastQueue& TGameScreens::Catasts() {
    if (!catasts_) {
        catasts_ = std::make_unique<TCatastQueue>();
        catasts_->LoadFromFile(Settings().DataPath + QStringLiteral("Catasts.txt"));
    }
    return *catasts_;
}

TDecisionGenerator& TGameScreens::Generator(std::size_t index) {
    std::unique_ptr<TDecisionGenerator>& generator = generators_.at(index);
    if (!generator) {
        generator =
            std::make_unique<TDecisionGenerator>(Settings().DataPath + DecisionFiles[index]);
    }
    return *generator;
}

TDecisionForm* TGameScreens::DecisionForm() {
    if (decisionForm_ == nullptr) {
        decisionForm_ = new TDecisionForm(&form_);
    }
    return decisionForm_;
}

TCouncilImage* TGameScreens::Council() {
    if (council_ == nullptr) {
        const TSettings& s = Settings();
        council_ = new TCouncilImage(form_.CouncilPage(), 0, 0, nullptr, &form_.BubbleImages(),
                                     s.DataPath + QStringLiteral("advice.txt"));
        council_->LoadPicture(ResolvePath(s.PicsPath + QStringLiteral("Consult.bmp")));
        council_->OnAllAdvised = [this] { form_.OnAllAdvised(); };
        council_->OnAdvice = [this](const TAdviceNode& item) { form_.OnAdvice(item.Sound); };
    }
    return council_;
}

TWorkScreen* TGameScreens::WorkScreen() {
    if (workScreen_ == nullptr) {
        workScreen_ = new TWorkScreen(&form_.PersonImages(), form_.WorkPage());
    }
    return workScreen_;
}

TSlaughterScreen* TGameScreens::SlaughterScreen() {
    if (slaughterScreen_ == nullptr) {
        slaughterScreen_ = new TSlaughterScreen(&form_.AnimalImages(), form_.CattlePage());
    }
    return slaughterScreen_;
}

TBrowserWin* TGameScreens::Browser() {
    if (browser_ == nullptr) {
        browser_ = new TBrowserWin(&form_);
        connect(browser_, &TBrowserWin::Shown, this,
                [this] { form_.OnBrowserActiveChanged(true); });
        connect(browser_, &TBrowserWin::Hidden, this,
                [this] { form_.OnBrowserActiveChanged(false); });
    }
    return browser_;
}

TGameScreens::~TGameScreens() = default;

// Work division and slaughter --------------------------------------------------------------

void TGameScreens::NewVillage(TVillage&) {
    // The work is divided on the work screen, from the tokens BuildTokens makes.
}

void TGameScreens::BuildTokens(TVillage& village) {
    ::BuildTokens(village, *WorkScreen(), *SlaughterScreen());
}

void TGameScreens::FreeTokens() {
    // Screens not made yet hold no tokens.
    if (workScreen_ != nullptr && slaughterScreen_ != nullptr) {
        ::FreeTokens(*workScreen_, *slaughterScreen_);
    }
}

void TGameScreens::ShowWorkPage() {
    WorkScreen()->Shown();
}

void TGameScreens::ShowCattlePage() {
}

void TGameScreens::SlaughterMarked(TVillage& village) {
    SlaughterScreen()->SlaughterMarked(village);
}

void TGameScreens::RemoveSlaughteredTokens() {
    SlaughterScreen()->RemoveSlaughteredTokens();
}

void TGameScreens::SyncWorkTokens() {
    WorkScreen()->SyncWorkTokens();
}

void TGameScreens::ArrangeSlaughterPen() {
    SlaughterScreen()->ArrangeLivePen();
    WorkScreen()->SetWorkSound(0); // a new season starts with no area's music chosen
}

// The main window counts births and deaths in the season record itself; the screens only add
// and remove tokens.
void TGameScreens::PersonsBorn(const THumanList& persons) {
    WorkScreen()->PersonsBorn(persons);
}

void TGameScreens::PersonsDied(const THumanList& persons) {
    WorkScreen()->PersonsDied(persons);
}

void TGameScreens::AnimalsBorn(const TAnimalCounts& counts) {
    SlaughterScreen()->AnimalsBorn(counts);
}

void TGameScreens::AnimalsDied(const TAnimalCounts& counts) {
    SlaughterScreen()->AnimalsDied(counts);
}

// Council, decisions and events --------------------------------------------------------------

void TGameScreens::StartMeeting(int condition) {
    Council()->StartMeeting(condition);
}

bool TGameScreens::CouncilShown() {
    return true; // the meeting is held by clicking the councillors on the page
}

void TGameScreens::SetCouncilBackground(const QString& pictureFile) {
    Council()->LoadPicture(pictureFile);
}

void TGameScreens::SetDecisionGenerator(int fileIndex) {
    DecisionForm()->SetGenerator(&Generator(static_cast<std::size_t>(fileIndex)));
}

std::optional<int> TGameScreens::ShowDecisionWindow() {
    return DecisionForm()->Execute() ? std::optional<int>(DecisionForm()->Score()) : std::nullopt;
}

TEventOutcome TGameScreens::ApplyEvent(TVillage& village, TSeason ending, std::int32_t& countdown) {
    const std::optional<TCatastSpecial> special =
        ApplyPendingEvent(Catasts(), village, ending, countdown, Settings().CatastrophyRandom,
                          Settings().CatastrophyPeriod,
                          [this](const TCatastNode& event) { ShowCatastEvent(&form_, event); });
    return TEventOutcome{special.has_value(), static_cast<std::uint8_t>(special.value_or(csNone))};
}

// Market and browser --------------------------------------------------------------------------

namespace {

// While a window that covers the game is up, the page under it is hidden: at a scale its
// pictures are screenfuls of memory that nobody sees, and a hidden page lets them go.
class THiddenUnder : public QObject {
  public:
    THiddenUnder(QWidget& cover, QWidget& under) : QObject(&cover), under_(&under) {
        cover.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (under_ != nullptr && event->type() == QEvent::Show && under_->isVisible()) {
            under_->hide();
            hidden_ = true;
        } else if (under_ != nullptr && event->type() == QEvent::Hide && hidden_) {
            under_->show();
            hidden_ = false;
        }
        return false;
    }

  private:
    QPointer<QWidget> under_;
    bool hidden_ = false;
};

} // namespace

bool TGameScreens::RunMarket(TVillage& village) {
    // A new market window for every visit; it reads the market settings afresh.
    TMarketForm market(&form_, &form_.BubbleImages(), &form_.GoodsImages());
    new THiddenUnder(market, *form_.PageControl());
    market.Run(Settings().ChieftainName, Settings().ChieftainFace, village.Trade);
    return market.Traded;
}

void TGameScreens::ShowBrowserPage(const QString& page) {
    Browser()->ShowPage(page == Settings().PersonalPage ? TBrowserWin::OwnPage() : page);
}
