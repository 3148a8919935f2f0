// SPDX-License-Identifier: GPL-3.0-or-later
// A year of the game with every screen plugged into the main window: the council is held by
// clicking its councillors, three decisions are ticked in the real window, and the tokens of
// the work division and slaughter screens follow the village through each season change.
#include "browser/browserwin.h"
#include "controls/zoneimage.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/decisionform.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "mainwindow/villagezones.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "screens/msgform.h"
#include "settings/settings.h"
#include "village/village.h"
#include "whenmodal.h"
#include "work/slaughterscreen.h"
#include "work/workscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks that the work screen holds one human token per villager and the slaughter screen one
// token per animal of each kind. It is called after each step that can rebuild the village, so
// that the token lists are held to the village's counts.
void ExpectTokensMatch(TGameScreens& screens, const TVillage& village) {
    EXPECT_EQ(static_cast<int>(screens.WorkScreen()->HumanTokens().size()), village.PersonCount());
    // The kind index is streamed into a failing check, which names the kind whose count differs.
    for (int k = 0; k < kAnimalKindCount; ++k) {
        EXPECT_EQ(screens.SlaughterScreen()->AnimalTokens(k).size(),
                  village.Animals[static_cast<std::size_t>(k)])
            << "animal kind " << k;
    }
}

// Answers the decision window from inside its modal loop: three ticks, OK, then close.
void TakeThreeDecisions() {
    // A zero-delay timer runs only once the event loop turns again, which here is inside the
    // decision form's modal loop. The caller must therefore queue this before the call that opens
    // the form, because that call does not return until the form closes.
    QTimer::singleShot(0, [] {
        // An ASSERT inside the lambda returns only from the lambda. A missing form fails the test,
        // and the season loop goes on.
        auto* form = qobject_cast<TDecisionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Only the first three rows are ticked.
        for (int row = 0; row < 3; ++row) {
            form->Row(row).Check->setChecked(true);
        }
        // OK is clicked before Close so the ticks are handed in before the window shuts. The
        // season loop then asserts DecisionsTaken.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
    });
}

// The chieftain's work division: herders for the animals, the women's household, and
// everyone else in the fields or out hunting and fishing.
void DivideWork(TVillage& village) {
    // n counts women and men together, so each adult's work depends on how many adults come before
    // them. For example, an adult order woman, man, woman, woman gives n = 1, 2, 3, 4: household,
    // farming, farming, household.
    int n = 0;
    for (int i = 0; i < village.PersonCount(); ++i) {
        THumanInfo* p = village.Persons(i);
        // Children are tested first, so a child always herds and never gets field or household
        // work.
        if (p->IsChild()) {
            p->WorkKind = wkLivestock;
        } else if (p->IsWoman()) {
            // A woman farms only when the running adult count is a multiple of 3.
            p->WorkKind = ++n % 3 == 0 ? wkFarming : wkHousehold;
        } else if (p->IsMan()) {
            // A man with an even count farms and one with an odd count hunts and fishes. A person
            // who is neither child, woman nor man keeps the WorkKind they had.
            p->WorkKind = ++n % 2 == 0 ? wkFarming : wkHuntingFishing;
        }
    }
}

} // namespace

// Played with sound off and, as the game ships, with sound on (SDL's dummy driver, the game
// folder's real sound files): the council speaks every piece of advice.
class GameScreens : public ::testing::TestWithParam<bool> {};

TEST_P(GameScreens, AYearPlayedThroughTheRealScreens) {
    QTemporaryDir local;
    // The game folder supplies the data and sounds. Both save folders point into a temporary
    // directory, and a fixed seed makes the village the same on every run.
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = !GetParam();
    Settings().BookmPath = local.path() + QStringLiteral("/");
    Settings().GamePath = local.path() + QStringLiteral("/");
    Settings().CatastrophyPeriod = 100; // no event dialog in the way
    RandSeed(852);

    TMainForm form;
    // Every dialog the form runs through ExecDialog is accepted at once without being shown, so
    // the season loop does not wait on one.
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    // The screens are attached before the game starts, which is why the first village's tokens can
    // be checked right away.
    auto* screens = new TGameScreens(form);
    form.resize(1024, 768);
    form.StartNewGame(0);
    TVillage* village = form.Village();
    ASSERT_NE(village, nullptr);
    ExpectTokensMatch(*screens, *village);

    int changes = 0;
    // The loop allows at most four season changes. It stops early once the intro panel shows
    // again, which is how a deposed chieftain ends the game here.
    for (int season = 0; season < 4 && form.IntroPanel()->isHidden(); ++season) {
        form.CouncilBtnClick();
        ASSERT_EQ(form.PageControl()->currentWidget(), form.CouncilPage());
        // Only figures whose Speaker is below 5 are clicked. The assert that follows requires
        // those clicks alone to leave CouncilHeld set.
        for (const TCouncilZone& zone : CouncilZones) {
            if (zone.Speaker < 5) {
                QTest::mouseClick(screens->Council(), Qt::LeftButton, {}, zone.FigureRect.center());
            }
        }
        ASSERT_TRUE(form.Game().CouncilHeld) << "season " << season;

        // The answer is queued first because BtnBeslutClick blocks inside the form's modal loop.
        TakeThreeDecisions();
        form.BtnBeslutClick();
        ASSERT_TRUE(form.Game().DecisionsTaken) << "season " << season;

        form.BtnWorkClick();
        // The division is written straight into the village. SyncWorkTokens then brings the work
        // screen's tokens up to date before the slaughter screen and the season change run.
        DivideWork(*village);
        screens->WorkScreen()->SyncWorkTokens();
        form.BtnSlaktClick();
        form.BtnChgSeasonClick();
        ++changes;
        if (form.IntroPanel()->isHidden()) { // a deposed chieftain's tokens are gone
            ExpectTokensMatch(*screens, *village);
        }
    }
    // At least two changes means the first season change did not end the game.
    EXPECT_GE(changes, 2);
}

// Each test runs twice. Its name ends in Off or On, and the parameter is inverted into SoundOff.
INSTANTIATE_TEST_SUITE_P(Sound, GameScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "On" : "Off";
                         });

// Each row gives the indoors flag, a zone number, the expected kind and the expected page. The
// same zone number means different things indoors and outdoors, as rows 70 and 80 show. An empty
// page is compared as an empty QString.
TEST(VillageZones, ClicksAndSoundsFollowTheZoneTables) {
    const struct {
        bool indoors;
        int zone;
        TZoneClick::TKind kind;
        const char* page;
    } clicks[] = {
        {false, 80, TZoneClick::zcIndoors, ""},
        {false, 35, TZoneClick::zcPage, "hunting.htm"},
        {false, 83, TZoneClick::zcPage, "agricult.htm"},
        {false, 196, TZoneClick::zcPage, "pets.htm"},
        {false, 70, TZoneClick::zcNothing, ""},
        {true, 70, TZoneClick::zcNothing, ""},
        {true, 253, TZoneClick::zcPage, "food.htm"},
        {true, 35, TZoneClick::zcPage, "Clothes.htm"},
        {true, 80, TZoneClick::zcNothing, ""},
    };
    for (const auto& c : clicks) {
        const TZoneClick click = VillageZoneClick(c.indoors, c.zone);
        // The zone is streamed so a failing row can be found.
        EXPECT_EQ(click.Kind, c.kind) << c.zone;
        EXPECT_EQ(click.Page, QString::fromLatin1(c.page)) << c.zone;
    }
    // VillageZoneEntered also takes the season. The same outdoor zone gives a sound and a hand in
    // summer but neither in winter.
    EXPECT_TRUE(VillageZoneEntered(false, 14, ssWinter).Sound.isEmpty()); // no sweeping in snow
    EXPECT_FALSE(VillageZoneEntered(false, 14, ssWinter).Hand);
    EXPECT_EQ(VillageZoneEntered(false, 14, ssSummer).Sound, QStringLiteral("mono/sopning.wav"));
    EXPECT_TRUE(VillageZoneEntered(false, 35, ssAutumn).Hand);
    EXPECT_TRUE(VillageZoneEntered(true, 70, ssAutumn).Hand);
    // A zone number with no table entry is reported as unknown rather than as silent.
    EXPECT_FALSE(VillageZoneEntered(false, 99, ssAutumn).KnownZone);
}

TEST(VillageZones, TheDoorLeadsIndoorsAndTheElkToTheHuntingPage) {
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    TMainForm form;
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    // Stands in for the game screens and only records the pages it is asked to show, so the test
    // opens no browser window.
    struct TBrowsingScreens : TNullGameScreens {
        QStringList Opened;
        void ShowBrowserPage(const QString& page) override { Opened.append(page); }
    } screens;
    form.SetScreens(&screens);
    // Locals are destroyed in reverse order, so this guard detaches the screens before the struct
    // is destroyed. The form never holds a pointer to a destroyed object.
    const auto back = qScopeGuard([&form] { form.SetScreens(nullptr); });
    const QStringList& opened = screens.Opened;
    form.StartNewGame(0);
    TZoneImage* picture = form.VillageImage();
    // A point of each zone, found in the mask the game loaded.
    const auto pointOf = [picture](int zone) {
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                if (picture->ZoneAt(x, y) == zone) {
                    return QPoint(x, y);
                }
            }
        }
        return QPoint(-1, -1);
    };
    const QPoint elk = pointOf(35);
    ASSERT_GE(elk.x(), 0);
    form.VillageImageMouseUp(elk.x(), elk.y());
    ASSERT_EQ(opened.size(), 1);
    // The page is matched by its ending only, so any folder the form puts in front of it passes.
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/hunting.htm")));

    const QPoint door = pointOf(80);
    ASSERT_GE(door.x(), 0);
    // The door switches the picture to the indoor mask. BtnVillageClick switches it back to the
    // village mask, and each step is checked by the mask's file name.
    form.VillageImageMouseUp(door.x(), door.y());
    EXPECT_TRUE(form.Game().Indoors);
    EXPECT_TRUE(picture->MaskFile().endsWith(QStringLiteral("indoor.map"), Qt::CaseInsensitive));
    form.BtnVillageClick();
    EXPECT_FALSE(form.Game().Indoors);
    EXPECT_TRUE(picture->MaskFile().endsWith(QStringLiteral("village.map"), Qt::CaseInsensitive));
}

TEST(VillageZones, AShortMaskHasNoZonesPastItsEnd) {
    QTemporaryDir dir;
    QFile mask(dir.filePath(QStringLiteral("small.map")));
    ASSERT_TRUE(mask.open(QIODevice::WriteOnly));
    // Ten bytes of value 7 are written.
    mask.write(QByteArray(10, char(7))); // a 4 × 4 picture needs 16 bytes
    mask.close();
    TZoneImage image;
    QImage picture(4, 4, QImage::Format_RGB32);
    image.SetPicture(picture);
    image.SetMaskFile(mask.fileName());
    // Offset = y × width + x = 2 × 4 + 1 = 9, the last byte written.
    EXPECT_EQ(image.ZoneAt(1, 2), 7); // offset 9
    // 2 × 4 + 2 = 10 is the first offset past the ten bytes, and it reads as zone 0.
    EXPECT_EQ(image.ZoneAt(2, 2), 0); // offset 10: past the end
    // Reading x = 5 would land on offset 5, which holds 7, if it were not bounded by the picture's
    // width. It gives 0, so the bounds are checked before the offset is used.
    EXPECT_EQ(image.ZoneAt(5, 0), 0); // outside the picture
    // A missing mask throws EFileOpenError.
    EXPECT_THROW(image.SetMaskFile(dir.filePath(QStringLiteral("missing.map"))), EFileOpenError);
    // The point had zone 7 before the failed load and now has 0, so no zones from the earlier mask
    // remain.
    EXPECT_EQ(image.ZoneAt(0, 0), 0);
}

TEST(Archive, SavePlayOnOpenBringsTheGameBackAndADamagedFileChangesNothing) {
    QTemporaryDir local;
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    Settings().BookmPath = local.path() + QStringLiteral("/");
    Settings().GamePath = local.path() + QStringLiteral("/");
    Settings().ChieftainName = QStringLiteral("Sigrid");
    Settings().CatastrophyPeriod = 100;
    RandSeed(9);

    TMainForm form;
    QStringList messages;
    QString chosenFile;
    int choice = TArkivForm::kSave;
    // Each TMsgForm's text is recorded. The archive dialog is given chosenFile as its file name
    // and is then clicked to save or load, depending on `choice`. The comma operator clicks first
    // and then returns the dialog's own result.
    form.ExecDialog = [&](QDialog& dialog) {
        if (auto* msg = qobject_cast<TMsgForm*>(&dialog)) {
            messages.append(msg->Text->text());
        }
        if (auto* arkiv = qobject_cast<TArkivForm*>(&dialog)) {
            arkiv->AskFileName = [&](bool, const QString&, const QString&) { return chosenFile; };
            return choice == TArkivForm::kSave ? (arkiv->BtnSaveClick(), arkiv->result())
                                               : (arkiv->BtnLoadClick(), arkiv->result());
        }
        return static_cast<int>(QDialog::Accepted);
    };
    auto* screens = new TGameScreens(form);
    form.StartNewGame(1);
    TVillage* village = form.Village();
    // These are the values to compare after reopening: a changed work kind, a set score, the
    // person count and the animal counts.
    village->Persons(0)->WorkKind = wkFarming;
    form.Game().DecisionScore = 7;
    const int persons = village->PersonCount();
    const TAnimalCounts animals = village->Animals;

    chosenFile = local.filePath(QStringLiteral("Sigrid.kvd"));
    form.BtnFileClick();
    ASSERT_TRUE(QFile::exists(chosenFile));

    // Both flags are set by hand because no council or decisions are held in this test before the
    // season changes.
    form.Game().CouncilHeld = form.Game().DecisionsTaken = true;
    form.BtnChgSeasonClick(); // play on into winter
    ASSERT_EQ(form.Village()->Season, ssWinter);

    // The autumn save is reopened over the winter game. Every saved value must come back, the
    // tokens must be rebuilt to match, and no message may appear.
    choice = TArkivForm::kOpen;
    form.BtnFileClick();
    EXPECT_EQ(form.Village()->Season, ssAutumn);
    EXPECT_EQ(form.Village()->PersonCount(), persons);
    EXPECT_EQ(form.Village()->Animals, animals);
    EXPECT_EQ(form.Village()->Persons(0)->WorkKind, wkFarming);
    EXPECT_EQ(form.Game().DecisionScore, 7);
    ExpectTokensMatch(*screens, *form.Village());
    EXPECT_TRUE(messages.isEmpty());

    // A damaged file: the message, and the game exactly as it was.
    QFile cut(local.filePath(QStringLiteral("cut.kvd")));
    QFile whole(chosenFile);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
    // Only the first 120 bytes are kept.
    cut.write(whole.readAll().left(120));
    cut.close();
    chosenFile = cut.fileName();
    const TVillage* before = form.Village();
    form.BtnFileClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Det er feil eller skade på filen")});
    // The pointer is unchanged, so the failed load left the current village object in place rather
    // than replacing it.
    EXPECT_EQ(form.Village(), before);
    EXPECT_EQ(form.Village()->PersonCount(), persons);
    ExpectTokensMatch(*screens, *form.Village());
}

TEST(Archive, TheSavedGamesFolderIsMadeWhenFirstNeededOrNamedWhenItCannotBe) {
    QTemporaryDir local;
    // A plain file named "fil" stands where the second case needs a folder, so that folder cannot
    // be made.
    QFile(local.filePath(QStringLiteral("fil"))).open(QIODevice::WriteOnly);
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    const struct {
        const char* folder;
        bool made;
    } cases[] = {{"/Spill/Mine/", true}, {"/fil/Spill/", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Settings().GamePath = local.path() + QLatin1String(c.folder);
        // Each case is tried through both the save path and the open path.
        for (const bool save : {true, false}) {
            TArkivForm arkiv;
            QString asked;
            // Records the folder the file dialog would open in, and returns an empty name as a
            // cancelled choice.
            arkiv.AskFileName = [&](bool, const QString& folder, const QString&) {
                asked = folder;
                return QString();
            };
            QString message;
            if (!c.made) {
                // The message box is handled only in the case where the folder cannot be made,
                // because that is the only case expected to show one.
                WhenModal<QMessageBox>([&](QMessageBox* box) { message = box->text(); });
            }
            // AskOpenFile's result is cast away so that both branches of the conditional are void.
            save ? arkiv.BtnSaveClick() : static_cast<void>(arkiv.AskOpenFile());
            EXPECT_EQ(QDir(Settings().GamePath).exists(), c.made);
            EXPECT_EQ(asked, Settings().GamePath) << "the dialog opens in the folder all the same";
            EXPECT_EQ(message.isEmpty(), c.made);
            if (!c.made) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("Kunne ikke lage mappa for lagrede "
                                                              "spill:\n") +
                                               QDir::toNativeSeparators(Settings().GamePath)))
                    << message.toStdString();
            }
        }
    }
}

// As the program starts: the window paints its opening picture and says so once; the screens
// made on demand exist only once something needs them, each part once, and BuildNext makes
// the rest one by one.
TEST(GameScreensOnDemand, EachPartIsMadeOnceWhenFirstNeededOrByBuildNext) {
    QTemporaryDir local;
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    Settings().BookmPath = local.path() + QStringLiteral("/");
    Settings().GamePath = local.path() + QStringLiteral("/");
    RandSeed(852);
    TMainForm form(nullptr, TMainForm::TStartup::FirstFrameFirst);
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    // FirstFramePainted is spied on to check that it is emitted exactly once.
    QSignalSpy firstFrame(&form, &TMainForm::FirstFramePainted);
    form.resize(1024, 768);
    form.show();
    form.Start();
    ASSERT_TRUE(firstFrame.wait(5000));
    // A second repaint and a short wait give the signal a chance to fire again. The count must
    // still be 1.
    form.update();
    QTest::qWait(50);
    EXPECT_EQ(firstFrame.count(), 1);

    // The typed null pointer only carries a type. The lambda counts the form's children of that
    // type.
    const auto count = [&form](auto* typed) {
        return form.findChildren<std::remove_pointer_t<decltype(typed)>*>().size();
    };
    // Built on demand, so none of the three sample screen types exists yet.
    auto* screens = new TGameScreens(form, TGameScreens::TBuild::OnDemand);
    EXPECT_EQ(count(static_cast<TCouncilImage*>(nullptr)), 0);
    EXPECT_EQ(count(static_cast<TWorkScreen*>(nullptr)), 0);
    EXPECT_EQ(count(static_cast<TBrowserWin*>(nullptr)), 0);
    EXPECT_FALSE(screens->AllBuilt());

    // A new game needs the council, the decisions and the tokens' screens, not the browser.
    form.StartNewGame(0);
    ASSERT_NE(form.Village(), nullptr);
    ExpectTokensMatch(*screens, *form.Village());
    EXPECT_EQ(count(static_cast<TCouncilImage*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TBrowserWin*>(nullptr)), 0);

    int steps = 0;
    // BuildNext returns true while it still made something. The loop runs until it returns false.
    while (screens->BuildNext()) {
        ++steps;
    }
    EXPECT_GE(steps, 1);
    EXPECT_TRUE(screens->AllBuilt());
    // Once all parts are built, BuildNext does nothing more. Each type then exists exactly once,
    // so the parts a new game already made were not made again.
    EXPECT_FALSE(screens->BuildNext());
    EXPECT_EQ(count(static_cast<TCouncilImage*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TWorkScreen*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TSlaughterScreen*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TDecisionForm*>(nullptr)), 1);
    EXPECT_EQ(count(static_cast<TBrowserWin*>(nullptr)), 1);
}

// A window the screen never shows still goes on with the rest of its start, after a while.
TEST(GameScreensOnDemand, AWindowNeverPaintedGoesOnWithItsStartAfterAWhile) {
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    TMainForm form(nullptr, TMainForm::TStartup::FirstFrameFirst);
    QSignalSpy firstFrame(&form, &TMainForm::FirstFramePainted);
    // The form is never shown. No signal comes within half the wait time, yet one comes within the
    // next full wait. The start therefore goes on once a timeout runs out, between the half and
    // one and a half times kFirstFrameWaitMs.
    EXPECT_FALSE(firstFrame.wait(TMainForm::kFirstFrameWaitMs / 2));
    EXPECT_TRUE(firstFrame.wait(TMainForm::kFirstFrameWaitMs));
    EXPECT_EQ(firstFrame.count(), 1);
}
