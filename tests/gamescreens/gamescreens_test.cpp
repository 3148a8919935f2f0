// A year of the game with every screen plugged into the main window: the council is held by
// clicking its councillors, three decisions are ticked in the real window, and the tokens of
// the work division and slaughter screens follow the village through each season change.
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/decisionform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "village/village.h"
#include "work/slaughterscreen.h"
#include "work/workscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void ExpectTokensMatch(const TGameScreens& screens, const TVillage& village) {
    EXPECT_EQ(static_cast<int>(screens.WorkScreen()->HumanTokens().size()), village.PersonCount());
    for (int k = 0; k < kAnimalKindCount; ++k) {
        EXPECT_EQ(screens.SlaughterScreen()->AnimalTokens(k).size(), village.Animals[static_cast<std::size_t>(k)])
            << "animal kind " << k;
    }
}

// Answers the decision window from inside its modal loop: three ticks, OK, then close.
void TakeThreeDecisions() {
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TDecisionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        for (int row = 0; row < 3; ++row) {
            form->Row(row).Check->setChecked(true);
        }
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
    });
}

// The chieftain's work division: herders for the animals, the women's household, and
// everyone else in the fields or out hunting and fishing.
void DivideWork(TVillage& village) {
    int n = 0;
    for (int i = 0; i < village.PersonCount(); ++i) {
        THumanInfo* p = village.Persons(i);
        if (p->IsChild()) {
            p->WorkKind = wkLivestock;
        } else if (p->IsWoman()) {
            p->WorkKind = ++n % 3 == 0 ? wkFarming : wkHousehold;
        } else if (p->IsMan()) {
            p->WorkKind = ++n % 2 == 0 ? wkFarming : wkHuntingFishing;
        }
    }
}

} // namespace

TEST(GameScreens, AYearPlayedThroughTheRealScreens) {
    QTemporaryDir local;
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    Settings().BookmPath = local.path() + QStringLiteral("/");
    Settings().GamePath = local.path() + QStringLiteral("/");
    Settings().CatastrophyPeriod = 100; // no event dialog in the way
    RandSeed(852);

    TMainForm form;
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    auto* screens = new TGameScreens(form);
    form.resize(1024, 768);
    form.StartNewGame(0);
    TVillage* village = form.Village();
    ASSERT_NE(village, nullptr);
    ExpectTokensMatch(*screens, *village);

    int changes = 0;
    for (int season = 0; season < 4 && form.IntroPanel()->isHidden(); ++season) {
        form.CouncilBtnClick();
        ASSERT_EQ(form.PageControl()->currentWidget(), form.CouncilPage());
        for (const TCouncilZone& zone : CouncilZones) {
            if (zone.Speaker < 5) {
                QTest::mouseClick(screens->Council(), Qt::LeftButton, {}, zone.FigureRect.center());
            }
        }
        ASSERT_TRUE(form.Game().CouncilHeld) << "season " << season;

        TakeThreeDecisions();
        form.BtnBeslutClick();
        ASSERT_TRUE(form.Game().DecisionsTaken) << "season " << season;

        form.BtnWorkClick();
        DivideWork(*village);
        screens->WorkScreen()->SyncWorkTokens();
        form.BtnSlaktClick();
        form.BtnChgSeasonClick();
        ++changes;
        if (form.IntroPanel()->isHidden()) { // a deposed chieftain's tokens are gone
            ExpectTokensMatch(*screens, *village);
        }
    }
    EXPECT_GE(changes, 2);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
