// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window's keys, options window and autosave: each side-panel key does what its
// button does, M and I work over any window but a text field, the options window applies its
// changes at once and they survive a restart, and each season change leaves an autosave.
#include "../support/barefolder.h"
#include "controls/picturebutton.h"
#include "game/gamecontroller.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/mainform.h"
#include "mainwindow/optionsform.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/village.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The null screens, counting what the side panel asks of them.
struct TCountingScreens : TNullGameScreens {
    int Pages = 0;
    int Markets = 0;
    int Decisions = 0;
    void ShowBrowserPage(const QString&) override { ++Pages; }
    bool RunMarket(TVillage&) override {
        ++Markets;
        return false;
    }
    std::optional<int> ShowDecisionWindow() override {
        ++Decisions;
        return 0;
    }
};

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings();
        UseBareGameFolder(dir_.path(), QStringLiteral("Tora"));
        RandSeed(11);
        MakeWindow();
    }
    void TearDown() override {
        form_.reset();
        Settings() = saved_;
        SetSoundMuted(false);
        for (int g = 0; g < kSoundGroupCount; ++g) {
            SetGroupVolume(static_cast<TSoundGroup>(g), 100);
        }
    }
    void MakeWindow() {
        form_.reset();
        form_ = std::make_unique<TMainForm>();
        form_->SetScreens(&screens_);
        form_->resize(1024, 768);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        form_->ExecDialog = [this](QDialog& dialog) {
            titles_.append(dialog.windowTitle());
            return answer_ ? answer_(dialog) : static_cast<int>(QDialog::Rejected);
        };
    }
    void NewGame() {
        form_->StartNewGame(0);
        form_->Village()->Reserve = 1.0e6L;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form_.get(), static_cast<Qt::Key>(key), modifiers);
    }

    QTemporaryDir dir_;
    TSettings saved_;
    TCountingScreens screens_;
    std::unique_ptr<TMainForm> form_;
    QStringList titles_;
    std::function<int(QDialog&)> answer_;
};

} // namespace

TEST_F(OptionsTest, EachSidePanelKeyDoesWhatItsButtonDoesAndItsTooltipNamesIt) {
    NewGame();
    QStackedWidget* pages = form_->PageControl();
    const struct {
        TPictureButton* button;
        int key;
        const char* tip;
        std::function<bool()> done;
    } cases[] = {
        {form_->BtnCouncil(), Qt::Key_R, "Hold rådsmøte (R)",
         [&] { return pages->currentWidget() == form_->CouncilPage(); }},
        {form_->BtnWork(), Qt::Key_A, "Fordel arbeidsoppgaver (A)",
         [&] { return pages->currentWidget() == form_->WorkPage(); }},
        {form_->BtnSlakt(), Qt::Key_S, "Slakte (S)",
         [&] { return pages->currentWidget() == form_->CattlePage(); }},
        {form_->BtnVillage(), Qt::Key_H, "Gå til hovedbilde (H)",
         [&] { return pages->currentWidget() == form_->MainPage(); }},
        {form_->BtnSurf(), Qt::Key_L, "Let etter mer informasjon (L)",
         [&] { return screens_.Pages == 1; }},
        {form_->BtnBeslut(), Qt::Key_B, "Andre avgjørelser (B)",
         [&] { return screens_.Decisions == 1 && form_->Game().DecisionsTaken; }},
        {form_->BtnTrade(), Qt::Key_T, "Besøk markedet (T)", [&] { return screens_.Markets == 1; }},
        {form_->BtnChgSeason(), Qt::Key_N, "Neste årstid (N)",
         [&] { return form_->Village()->Season == ssWinter; }},
        {form_->BtnFile(), Qt::Key_Escape, "Lagre / Åpne / Avslutt (Esc)",
         [&] { return titles_.contains(QStringLiteral("Arkiv")); }},
    };
    // The keys reach the game's window also when it is not the active one, as after a dialog
    // closed on a screen with no window manager.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(form_->isActiveWindow());
    // A hidden button's key does nothing: the market is closed in the first autumn.
    ASSERT_TRUE(form_->BtnTrade()->isHidden());
    Press(Qt::Key_T);
    EXPECT_EQ(screens_.Markets, 0);
    form_->BtnTrade()->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_FALSE(c.done());
        Press(c.key);
        EXPECT_TRUE(c.done());
    }
    // I opens the options window.
    Press(Qt::Key_I);
    EXPECT_EQ(titles_.last(), QStringLiteral("Innstillinger"));
}

TEST_F(OptionsTest, MAndIWorkOverAnyWindowButAreLettersInATextField) {
    Press(Qt::Key_M);
    EXPECT_TRUE(SoundMuted());
    EXPECT_TRUE(Settings().Options.Muted);
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(SoundMuted());
    Press(Qt::Key_M);
    EXPECT_FALSE(SoundMuted());

    // Another window of the game, with a button and a name field.
    QDialog other(form_.get());
    auto* name = new QLineEdit(&other);
    auto* button = new QPushButton(QStringLiteral("OK"), &other);
    auto* layout = new QVBoxLayout(&other);
    layout->addWidget(name);
    layout->addWidget(button);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Mia"));
    EXPECT_EQ(name->text(), QStringLiteral("Mia"));
    EXPECT_FALSE(SoundMuted());
    EXPECT_TRUE(titles_.isEmpty());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_M);
    EXPECT_TRUE(SoundMuted());
    QTest::keyClick(button, Qt::Key_I);
    EXPECT_EQ(titles_, QStringList{QStringLiteral("Innstillinger")});
}

TEST_F(OptionsTest, TheOptionsWindowAppliesEachChangeAtOnceAndTheChoicesSurviveARestart) {
    const QString user = dir_.path() + QStringLiteral("/config/valdrask/skorva.ini");
    Settings().UserSettingsFile = user;
    TOptions seen;
    int musicWhileOpen = -1;
    bool mutedWhileOpen = false;
    answer_ = [&](QDialog& dialog) {
        if (auto* arkiv = qobject_cast<TArkivForm*>(&dialog)) {
            EXPECT_EQ(arkiv->BtnOptions->toolTip(),
                      QStringLiteral("Lyd, skjerm og autolagring (I)"));
            arkiv->BtnOptions->click();
            return dialog.result();
        }
        auto* options = qobject_cast<TOptionsForm*>(&dialog);
        if (options == nullptr) {
            return static_cast<int>(QDialog::Rejected);
        }
        seen = options->Options();
        options->MusicSlider->setValue(40);
        musicWhileOpen = GroupVolume(TSoundGroup::Music);
        QTest::keyClick(options->SpeechSlider, Qt::Key_PageDown); // 10 down
        options->EffectsSlider->setValue(0);
        options->CbMute->click();
        mutedWhileOpen = SoundMuted();
        options->RbWindow->click();
        options->CbAutosave->click();
        options->BtnClose->click();
        return dialog.result();
    };
    NewGame();
    Press(Qt::Key_Escape); // the archive window, then its options button
    ASSERT_EQ(titles_, (QStringList{QStringLiteral("Arkiv"), QStringLiteral("Innstillinger")}));
    EXPECT_EQ(seen, TOptions{});
    EXPECT_EQ(musicWhileOpen, 40);
    EXPECT_TRUE(mutedWhileOpen);
    EXPECT_EQ(GroupVolume(TSoundGroup::Speech), 90);
    EXPECT_EQ(GroupVolume(TSoundGroup::Effects), 0);
    const TOptions chosen{40, 90, 0, true, false, false};
    EXPECT_EQ(Settings().Options, chosen);

    // A restart: the settings read again from the files, the sound player fresh, a new window.
    SetSoundMuted(false);
    SetGroupVolume(TSoundGroup::Music, 100);
    const TSettings reread =
        LoadSettings(TSettingsPlaces{dir_.path(), {user}, dir_.path() + QStringLiteral("/"), user});
    EXPECT_EQ(reread.Options, chosen);
    Settings().Options = reread.Options;
    MakeWindow();
    EXPECT_TRUE(SoundMuted());
    EXPECT_EQ(GroupVolume(TSoundGroup::Music), 40);
    // Unmuting with M is kept as well.
    Press(Qt::Key_M);
    EXPECT_FALSE(
        LoadSettings(TSettingsPlaces{dir_.path(), {user}, dir_.path(), user}).Options.Muted);
}

TEST_F(OptionsTest, EachSeasonChangeLeavesAnAutosaveThatOpensToTheSameSeason) {
    NewGame();
    const QString file = Settings().GamePath + TGameController::kAutosaveName;
    form_->CouncilBtnClick();
    form_->BtnBeslutClick();
    Press(Qt::Key_N);
    ASSERT_TRUE(QFile::exists(file));
    const int year = form_->Village()->Year;
    const TSeason season = form_->Village()->Season;
    const float rating = form_->Village()->RatingSum;

    // Played on, then the autosave opened: the game is back at the change.
    form_->CouncilBtnClick();
    form_->BtnBeslutClick();
    Settings().Options.Autosave = false; // this change is not saved
    Press(Qt::Key_N);
    ASSERT_NE(form_->Village()->Season, season);
    ASSERT_TRUE(form_->OpenGame(file));
    EXPECT_EQ(form_->Village()->Year, year);
    EXPECT_EQ(form_->Village()->Season, season);
    EXPECT_EQ(form_->Village()->RatingSum, rating);
    EXPECT_EQ(form_->History().size(), 1U);
    // The open dialog starts in the saved-games folder, where it lies.
    QString folder;
    form_->ArkivForm().AskFileName = [&](bool, const QString& where, const QString&) {
        folder = where;
        return QString();
    };
    form_->ArkivForm().AskOpenFile();
    EXPECT_EQ(folder + TGameController::kAutosaveName, file);
}
