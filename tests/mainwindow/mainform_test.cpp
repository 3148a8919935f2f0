// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window, headless: layout, the season change, judgement, popups, the
// trade button and the event countdown.
#include "../support/barefolder.h"
#include "controls/picturebutton.h"
#include "council/catastqueue.h"
#include "council/catastrules.h"
#include "mainwindow/mainform.h"
#include "platform/random.h"
#include "screens/msgform.h"
#include "screens/popupform.h"
#include "screens/scoreform.h"
#include "screens/scorelist.h"
#include "screens/seasdlg.h"
#include "screens/seasoninfoform.h"
#include "screens/villagestatusform.h"
#include "settings/settings.h"
#include "village/savegame.h"
#include "village/village.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh main window over a bare game folder with no pictures and a fixed seed.
// Every dialog the window opens passes through ExecDialog, which records it and closes it at once,
// so no test waits on a modal loop.
class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings() is shared by all tests and changed by several (PopupCount, CatastrophyPeriod,
        // Options). The copy taken here is written back in TearDown so that no change reaches the
        // next test.
        saved_ = Settings();
        // No pictures at all: the window must run without them.
        UseBareGameFolder(dir_.path(), QStringLiteral("Tora"));
        // A fixed seed makes each run play the same game, so counts such as the changes that bring
        // a popup repeat from run to run.
        RandSeed(11);

        // The window is sized to 1024x768 before it is shown. The centring test relies on that:
        // (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
        form_ = std::make_unique<TMainForm>();
        form_->CreateStartWindows();
        form_->resize(1024, 768);
        form_->show();
        // Returning Rejected means the game sees every dialog closed by the player. The recorded
        // titles, reminder lines, score memo and popup count are what the tests check afterwards.
        form_->ExecDialog = [this](QDialog& dialog) {
            dialogs_.append(&dialog);
            titles_.append(dialog.windowTitle());
            if (auto* reminder = qobject_cast<TSeasDlg*>(&dialog)) {
                reminders_.append({reminder->L1->text(), reminder->L2->text()});
            }
            if (auto* score = qobject_cast<TScoreForm*>(&dialog)) {
                scoreMemo_ = score->Memo1->toPlainText();
                // The score dialog's Label2 being visible is the sign, checked by the deposition
                // test, that the player's entry was placed on the list.
                scoreEntered_ = !score->Label2->isHidden();
            }
            if (qobject_cast<TPopupForm*>(&dialog) != nullptr) {
                ++popups_;
            }
            return static_cast<int>(QDialog::Rejected);
        };
    }
    void TearDown() override {
        // The window is destroyed first, while the test's settings are still in place; only then
        // are the saved settings put back.
        form_.reset();
        Settings() = saved_;
    }

    // A new game whose villagers all have work, so the village feeds itself.
    void NewGame() {
        // Work kinds are handed out round-robin by index modulo 4: persons 0, 4 and 8 hunt and
        // fish, persons 1 and 5 farm, and so on. This leaves no villager without a task.
        form_->StartNewGame(0);
        static constexpr std::uint8_t kGroups[] = {wkHuntingFishing, wkFarming, wkLivestock,
                                                   wkHousehold};
        for (int i = 0; i < form_->Village()->PersonCount(); ++i) {
            form_->Village()->Persons(i)->WorkKind = kGroups[i % 4];
        }
    }

    // The council meeting and the decisions, then "Neste årstid".
    void PlaySeason() {
        // A full store house: the judgement in these tests depends on the decisions only.
        form_->Village()->Reserve = 1.0e6L;
        // These are the two tasks the reminder names ("Hold rådsmøte", "Ta andre avgjørelser").
        // Doing both first lets the season change go through.
        form_->CouncilBtnClick();
        form_->BtnBeslutClick();
        ClickNextSeason();
    }
    // A real mouse click on the picture button, so the change takes the same path as the player's
    // click and not a direct method call.
    void ClickNextSeason() { QTest::mouseClick(form_->BtnChgSeason(), Qt::LeftButton); }

    QTemporaryDir dir_;
    TSettings saved_;
    std::unique_ptr<TMainForm> form_;
    QList<QDialog*> dialogs_;
    QStringList titles_;
    QList<QStringList> reminders_;
    QString scoreMemo_;
    bool scoreEntered_ = false;
    int popups_ = 0;
};

} // namespace

// The 640x480 panels sit in the middle of the 1024x768 window: the offset is half the spare width
// and height, (192, 144).
TEST_F(MainFormTest, GamePanelIsCentredOnTheScreen) {
    EXPECT_EQ(form_->IntroPanel()->pos(), QPoint(192, 144));
    EXPECT_EQ(form_->MainPanel()->pos(), QPoint(192, 144));
    EXPECT_EQ(form_->MainPanel()->size(), QSize(640, 480));
    EXPECT_EQ(form_->windowTitle(), "Valdrask");
    EXPECT_EQ(form_->BtnChgSeason()->toolTip(), "Neste årstid (N)");
    EXPECT_EQ(form_->BtnChgSeason()->geometry(), QRect(7, 359, 72, 43));
}

// The first click comes with nothing done, so the reminder lists both tasks. After the meeting
// only the decisions are left, and the second line is empty. The season stays autumn throughout.
TEST_F(MainFormTest, SeasonChangeIsRefusedWithTheReminderWhileTasksAreMissing) {
    NewGame();
    ClickNextSeason();
    form_->CouncilBtnClick();
    ClickNextSeason();
    ASSERT_EQ(reminders_.size(), 2);
    EXPECT_EQ(reminders_[0], (QStringList{"Hold rådsmøte", "Ta andre avgjørelser"}));
    EXPECT_EQ(reminders_[1], (QStringList{"Ta andre avgjørelser", ""}));
    EXPECT_EQ(form_->Village()->Season, ssAutumn);
    EXPECT_EQ(form_->StatusBitBtn()->text(), "Høsten år 852");

    // The same reminder shown for real, modally, and closed by the player.
    form_->ExecDialog = nullptr;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* reminder = qobject_cast<TSeasDlg*>(modal)) {
            shown = reminder->L1->text();
            reminder->accept();
        } else if (modal != nullptr) {
            modal->close();
        }
    });
    ClickNextSeason();
    EXPECT_EQ(shown, "Ta andre avgjørelser");
    EXPECT_EQ(form_->Village()->Season, ssAutumn);
}

TEST_F(MainFormTest, FirstChangeShowsTheReportAndTheWinterCaption) {
    NewGame();
    EXPECT_TRUE(form_->IntroPanel()->isHidden());
    EXPECT_TRUE(form_->BtnWork()->isHidden());
    form_->CouncilBtnClick();
    EXPECT_FALSE(form_->BtnWork()->isHidden()) << "the meeting shows the task buttons";
    form_->BtnBeslutClick();
    // The first call takes the decisions and sets DecisionsTaken. The second finds them already
    // taken and only fills the message form.
    form_->BtnBeslutClick(); // a second time only shows the message
    EXPECT_EQ(form_->MsgForm()->Text->text(), "Du har allerede tatt de andre avgjørelsene.");
    ClickNextSeason();

    EXPECT_EQ(form_->StatusBitBtn()->text(), "Vinteren år 852");
    EXPECT_TRUE(titles_.contains("Dette skjedde i løpet av høsten."));
    EXPECT_TRUE(form_->BtnWork()->isHidden());
    EXPECT_TRUE(form_->BtnBeslut()->isHidden());
    EXPECT_TRUE(form_->BtnTrade()->isHidden()) << "no market in winter";
    EXPECT_FALSE(form_->Game().CouncilHeld);
    EXPECT_FALSE(form_->Game().DecisionsTaken);
    // After the first change the status icon is set to a real index, no longer -1, and the rating
    // sum has grown above zero.
    EXPECT_NE(form_->StatusIcon(), -1);
    EXPECT_GT(form_->Village()->RatingSum, 0.0f);
}

TEST_F(MainFormTest, WorstDecisionsDeposeTheChieftainAtTheNextChange) {
    NewGame();
    // A decision score of -20 is the worst case this test plays. The judgement at the change
    // deposes the chieftain and moves the intro to step 4.
    form_->Game().DecisionScore = -20;
    PlaySeason();

    EXPECT_TRUE(form_->MainPanel()->isHidden());
    EXPECT_FALSE(form_->IntroPanel()->isHidden());
    EXPECT_FALSE(form_->IntroTextPanel2()->isHidden());
    EXPECT_EQ(form_->IntroLabel2()->text(),
              "Byrådet synes du har vært en dårlig høvding. De avsetter deg.");
    EXPECT_EQ(form_->Game().IntroStep, 4);

    // Deposition ends the game: the score is written to the score file in GamePath, and the score
    // dialog shows the list.
    ASSERT_TRUE(QFile::exists(Settings().GamePath + kScoreFileName));
    TScoreList list;
    list.Load(Settings().GamePath + kScoreFileName);
    EXPECT_EQ(list.Entry(0).Name, "Tora");
    EXPECT_EQ(list.Entry(0).Score, form_->Village()->Score());
    EXPECT_TRUE(scoreEntered_);
    EXPECT_TRUE(
        scoreMemo_.startsWith(QStringLiteral("1.    %1   Tora").arg(form_->Village()->Score(), 5)));

    // The next click returns to the opening picture, the one after asks what to do next;
    // closing that question leaves the opening picture.
    form_->IntroImageClick();
    EXPECT_EQ(form_->Game().IntroStep, 0);
    EXPECT_TRUE(form_->IntroTextPanel2()->isHidden());
    form_->IntroImageClick();
    EXPECT_EQ(titles_.last(), "Valdrask") << "the question of a new game, a saved one or leaving";
    EXPECT_EQ(form_->Game().IntroStep, 0);
    EXPECT_TRUE(form_->MainPanel()->isHidden());
}

TEST_F(MainFormTest, PopupFactEveryThirdChange) {
    TSettings& s = Settings();
    // Period 3 and no randomness give a popup at every third change. The five sections written to
    // popup.txt match the names in PopupOrder.
    s.PopupCount = 5;
    s.PopupPeriod = 3;
    s.PopupRandom = 0;
    QFile file(s.DataPath + QStringLiteral("popup.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 5; ++i) {
        s.PopupOrder.append(QStringLiteral("POPUP%1").arg(i));
        file.write(QStringLiteral("[POPUP%1]\nTEXT=Fakta %1.\n").arg(i).toUtf8());
    }
    file.close();

    NewGame();
    QList<int> changesWithPopup;
    for (int change = 1; change <= 9; ++change) {
        const int before = popups_;
        PlaySeason();
        // Deposition would end the game and stop the changes, so the loop stops here at once. The
        // full store house in PlaySeason is meant to prevent it.
        ASSERT_FALSE(form_->MainPanel()->isHidden()) << "deposed at change " << change;
        if (popups_ > before) {
            changesWithPopup.append(change);
        }
    }
    EXPECT_EQ(changesWithPopup, (QList<int>{3, 6, 9}));
    // The third popup, shown at change 9, carries the third text in PopupOrder.
    EXPECT_EQ(form_->PopupForm()->PopupLabel->text(), "Fakta 3.");
}

TEST_F(MainFormTest, StatusWindowShowsTheMiddlingChieftainHalfWay) {
    NewGame();
    form_->StatusBitBtnClick();
    ASSERT_EQ(dialogs_.size(), 1);
    auto* status = qobject_cast<TVillageStatusForm*>(dialogs_[0]);
    ASSERT_NE(status, nullptr);
    // The chieftain's bar of a new game spans from y 134 to the base line at 240, a height of 106.
    EXPECT_EQ(status->ChiefShape->y(), 134);
    EXPECT_EQ(status->ChiefShape->y() + status->ChiefShape->height(), 240);
    EXPECT_EQ(status->MenLabel->text(), QStringLiteral("(%1)").arg(form_->Village()->MenCount()));
}

// A save file whose ledger holds 65535 units of every kind against a need of 1 (trade value
// 16384) and whose decision score is far below -20: opened and looked at in the status
// window, every bar stays inside the "Status" box.
TEST_F(MainFormTest, ACraftedSaveKeepsTheStatusGaugesInTheirBox) {
    NewGame();
    TVillage& crafted = *form_->Village();
    for (int k = 0; k < kGoodsKindCount; ++k) {
        crafted.Trade.SetAmount(static_cast<TGoodsKind>(k), 65535);
        crafted.Trade.SetDemand(static_cast<TGoodsKind>(k), 1);
    }
    const QString file = dir_.filePath(QStringLiteral("crafted.kvd"));
    // Writing the game to a file and opening it again puts the extreme values through the game's
    // own loading, as a real save would.
    WriteGameFile(file, {QStringLiteral("Tora"), 0, -1'000'000, 0, 0, 0, false, {}}, crafted);
    ASSERT_TRUE(form_->OpenGame(file));

    form_->StatusBitBtnClick();
    ASSERT_EQ(dialogs_.size(), 1);
    auto* status = qobject_cast<TVillageStatusForm*>(dialogs_[0]);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->TradeValue(), 16384.0L);
    QWidget* box = status->TradeShape->parentWidget();
    const QImage picture = box->grab().toImage();
    const QRect inside = box->contentsRect();
    // The trade bar is clipped: its top is the box's contents top and its bottom is at 240, even
    // though its value would reach far higher.
    EXPECT_EQ(status->TradeShape->geometry(),
              QRect(status->TradeShape->x(), inside.top(), 18, 240 - inside.top()));
    // The decision score far below -20 gives the chieftain's bar no height at all, sitting on the
    // base line at 240, rather than a negative height.
    EXPECT_EQ(status->ChiefShape->height(), 0);
    EXPECT_EQ(status->ChiefShape->y(), 240);
    EXPECT_TRUE(inside.contains(status->VillageShape->geometry()));

    // Nothing of the trade bar's colour above the box's contents (the title's place).
    const QRgb colour = status->TradeShape->palette().color(QPalette::Window).rgb();
    int above = 0;
    for (int y = 0; y < inside.top(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            above += picture.pixel(x, y) == colour ? 1 : 0;
        }
    }
    EXPECT_EQ(above, 0);
}

TEST_F(MainFormTest, AnAutumnTradeHidesTheMarketUntilSummer) {
    // No screens but a market where every visit ends in a trade.
    struct TTradingScreens : TNullGameScreens {
        bool RunMarket(TVillage&) override { return true; }
    } screens;
    form_->SetScreens(&screens);
    // The guard clears the form's pointer before the local screens object dies, so no later call
    // reaches a destroyed object.
    const auto back = qScopeGuard([this] { form_->SetScreens(nullptr); });
    NewGame();
    form_->BtnTradeClick();
    EXPECT_TRUE(form_->Game().Traded);
    EXPECT_TRUE(form_->BtnTrade()->isHidden());
    const std::pair<TSeason, bool> expected[] = {
        {ssWinter, false}, {ssSpring, false}, {ssSummer, true}, {ssAutumn, true}};
    for (const auto& [season, visible] : expected) {
        PlaySeason();
        ASSERT_EQ(form_->Village()->Season, season);
        EXPECT_EQ(!form_->BtnTrade()->isHidden(), visible) << int{season};
    }
}

TEST_F(MainFormTest, EventsWaitForTheCountdownAndAFrostPreparesTheFrostMeeting) {
    // The real event part of the change, with a deck of one frost.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Catasts.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NODE _Frost\n*Frost\nThe corn froze.\nENDNODE\n");
    file.close();
    TCatastQueue queue;
    queue.LoadFromFile(file.fileName());
    Settings().CatastrophyPeriod = 2;
    int events = 0;
    QList<int> meetings;
    QList<int> decisionFiles;
    struct TFrostScreens : TNullGameScreens {
        TCatastQueue* Queue = nullptr;
        int* Events = nullptr;
        QList<int>* Meetings = nullptr;
        QList<int>* DecisionFiles = nullptr;
        TEventOutcome ApplyEvent(TVillage& village, TSeason ending,
                                 std::int32_t& countdown) override {
            const std::optional<TCatastSpecial> special =
                ApplyPendingEvent(*Queue, village, ending, countdown, 0, 2,
                                  [this](const TCatastNode&) { ++*Events; });
            // A special returned from the pending event is reported as handled, with its value. No
            // special gives false and csNone.
            return TEventOutcome{special.has_value(),
                                 static_cast<std::uint8_t>(special.value_or(csNone))};
        }
        void StartMeeting(int condition) override { Meetings->append(condition); }
        void SetDecisionGenerator(int index) override { DecisionFiles->append(index); }
    } screens;
    screens.Queue = &queue;
    screens.Events = &events;
    screens.Meetings = &meetings;
    screens.DecisionFiles = &decisionFiles;
    form_->SetScreens(&screens);
    const auto back = qScopeGuard([this] { form_->SetScreens(nullptr); });
    NewGame();
    // A new game starts the countdown at CatastrophyPeriod, here 2.
    EXPECT_EQ(form_->Game().EventCountdown, 2);

    PlaySeason(); // autumn to winter: countdown 1
    PlaySeason(); // winter to spring: countdown 0, but a frost waits for the summer
    PlaySeason(); // spring to summer
    EXPECT_EQ(events, 0);
    // Once the countdown has passed zero with the frost still waiting, it stays at -1 until the
    // event strikes.
    EXPECT_EQ(form_->Game().EventCountdown, -1);
    PlaySeason(); // summer to autumn: the frost strikes
    EXPECT_EQ(events, 1);
    // After the frost strikes, the countdown starts again at the period of 2, and the frost's
    // special state is already cleared by the end of the change.
    EXPECT_EQ(form_->Game().EventCountdown, 2);
    EXPECT_EQ(form_->Game().SpecialState, ssNone);
    // New game autumn 1; winter 2; spring 3; summer 0; after the frost 5.
    EXPECT_EQ(meetings, (QList<int>{1, 2, 3, 0, 5}));
    // At every change the decision generator gets the same index as the meeting: the season's
    // number, or 5 after the frost.
    EXPECT_EQ(decisionFiles, (QList<int>{1, 2, 3, 0, 5}));
}
