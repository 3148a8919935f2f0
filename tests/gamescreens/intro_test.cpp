// SPDX-License-Identifier: GPL-3.0-or-later
// The introduction against the real game folder: from the opening picture through the story,
// the chieftain window and the first decision to the main page, back to the opening picture
// after a wrong answer, and a saved game opened from the opening picture.
#include "../support/zonepoint.h"
#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/picturebutton.h"
#include "controls/zoneimage.h"
#include "council/councilimage.h"
#include "council/datafile.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/random.h"
#include "screens/firstdecisionform.h"
#include "screens/introform.h"
#include "screens/msgform.h"
#include "screens/startgameform.h"
#include "settings/settings.h"
#include "village/village.h"
#include "work/workscreen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

constexpr int kNorway = 97;
// These are zone numbers in the intro map's mask. FirstPointOfZone finds a pixel of the chosen
// one.
constexpr int kSweden = 50;
constexpr int kDenmark = 128;

// Every second line of a quiz file: the answers, or with `offset` 1 the council's replies.
QStringList QuizLines(const QString& file, int offset) {
    QStringList lines;
    // A failed read fails the test, and the function goes on with whatever lines it has.
    EXPECT_TRUE(ReadDataLines(Settings().DataPath + file, lines));
    QStringList result;
    for (qsizetype i = offset; i + 1 - offset < lines.size(); i += 2) {
        result.append(lines.at(i));
    }
    return result;
}

// Run with sound off and, as the game ships, with sound on (SDL's dummy driver, the game
// folder's real sound files).
class IntroTest : public ::testing::TestWithParam<bool> {
  protected:
    // The save and page folders are subfolders of the temporary directory that do not exist yet.
    // Every dialog the form runs goes to Answer, and Start shows the opening picture.
    void SetUp() override {
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = !GetParam();
        Settings().BookmPath = local_.path() + QStringLiteral("/Bookm/");
        Settings().GamePath = local_.path() + QStringLiteral("/Game/");
        Settings().CatastrophyPeriod = 100; // no event dialog in the way
        RandSeed(852);
        form_ = std::make_unique<TMainForm>();
        screens_ = new TGameScreens(*form_);
        form_->ExecDialog = [this](QDialog& dialog) { return Answer(dialog); };
        form_->resize(1024, 768);
        form_->show();
        form_->Start();
    }

    // Answers each dialog by its type, using the fixture's fields, which a test sets before the
    // dialog opens.
    int Answer(QDialog& dialog) {
        if (qobject_cast<TStartGameForm*>(&dialog) != nullptr) {
            return startChoice_;
        }
        if (auto* intro = qobject_cast<TIntroForm*>(&dialog)) {
            intro->NameEdit->setText(name_);
            intro->NameOk();
            intro->FaceSB->setValue(face_);
            intro->FaceOk();
            // The sea is no country: the window stays.
            intro->MapMouseUp(0, 0);
            EXPECT_EQ(intro->result(), 0);
            const QPoint country = FirstPointOfZone(*intro->Image2, zone_);
            intro->MapMouseUp(country.x(), country.y());
            return intro->result();
        }
        // Each message box is recorded as "title: text" and answered Yes or No according to
        // reusePage_.
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            questions_.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            return static_cast<int>(reusePage_ ? QMessageBox::Yes : QMessageBox::No);
        }
        // The first of the three answers whose presence in Correct.que matches answerRight_ is
        // chosen. With answerRight_ false, that is the first wrong answer. If none matches,
        // nothing is chosen and the form's current result is returned.
        if (auto* quiz = qobject_cast<TFirstDecisionForm*>(&dialog)) {
            const QStringList right = QuizLines(QStringLiteral("Correct.que"), 0);
            for (int i = 0; i < 3; ++i) {
                const QString answer = quiz->Labels.at(static_cast<std::size_t>(i))->text();
                if (right.contains(answer) == answerRight_) {
                    quiz->Choose(i);
                    break;
                }
            }
            return quiz->result();
        }
        // A TMsgForm is recorded and then falls through to be accepted like any other dialog.
        if (auto* message = qobject_cast<TMsgForm*>(&dialog)) {
            messages_.append(message->Text->text());
        }
        return static_cast<int>(QDialog::Accepted);
    }

    // The opening picture, the two captions and the chieftain's test.
    void ThroughTheIntroduction() {
        // The first click runs the start dialog as a new game. Space then moves on like a click,
        // and the third click hides the first caption panel. By the time this returns, the intro
        // window and the quiz have been answered through Answer, as the tests check next.
        startChoice_ = TStartGameForm::kNewGame;
        QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
        ASSERT_EQ(form_->Game().IntroStep, 1);
        EXPECT_EQ(form_->IntroImage()->Picture(), LoadGamePicture(QStringLiteral("Journey.bmp")));
        EXPECT_EQ(form_->IntroLabel()->text(), "Et vikingskip kommer tilbake i slutten av august "
                                               "fra en reise i Vesterled.");
        EXPECT_TRUE(form_->IntroTextPanel()->isVisible());
        QTest::keyClick(form_.get(), Qt::Key_Space); // the keyboard goes on as a click does
        ASSERT_EQ(form_->Game().IntroStep, 2);
        EXPECT_TRUE(form_->IntroLabel()->text().endsWith("Blant dem var høvdingen."));
        QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
        EXPECT_TRUE(form_->IntroTextPanel()->isHidden());
        EXPECT_TRUE(form_->IntroTextPanel2()->isVisible());
    }

    QString PageText() const {
        QFile page(Settings().PersonalPage);
        // An empty string is returned when the page cannot be opened, so the callers' contains()
        // checks fail rather than throw.
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

    // Declared first so it is destroyed last, after the form that writes into it.
    QTemporaryDir local_;
    std::unique_ptr<TMainForm> form_;
    TGameScreens* screens_ = nullptr;
    // These defaults give a successful introduction. Tests change them before the dialogs open.
    int startChoice_ = TStartGameForm::kNewGame;
    QString name_ = QStringLiteral("Bjørn Åsmund");
    int face_ = 5;
    int zone_ = kDenmark;
    bool answerRight_ = true;
    bool reusePage_ = true;
    QStringList questions_;
    QStringList messages_;
};

TEST_P(IntroTest, ANewGameFromTheOpeningPictureToTheMainPageInTheChosenCountry) {
    ThroughTheIntroduction();
    EXPECT_EQ(form_->Game().IntroStep, 3);
    EXPECT_EQ(form_->IntroImage()->Picture(), LoadGamePicture(QStringLiteral("Accepted.bmp")));
    // The caption must be one of the council's replies to a correct answer.
    EXPECT_TRUE(QuizLines(QStringLiteral("Correct.que"), 1).contains(form_->IntroLabel2()->text()));
    EXPECT_EQ(Settings().ChieftainName, "Bjørn Åsmund");
    EXPECT_EQ(Settings().ChieftainFace, 5);
    // The page's file name is made from the chieftain's name. A longer name with the same start
    // maps to the same file, which the next test relies on.
    EXPECT_EQ(Settings().PersonalPage, Settings().BookmPath + QStringLiteral("Bj_rn_Ås.htm"));
    EXPECT_TRUE(PageText().contains("Bjørn Åsmunds vikingasida"));
    EXPECT_TRUE(questions_.isEmpty()) << "a new name's page is made without asking";

    // The fourth click leaves the introduction for the main page.
    QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
    EXPECT_TRUE(form_->IntroPanel()->isHidden());
    EXPECT_TRUE(form_->MainPanel()->isVisible());
    EXPECT_EQ(form_->PageControl()->currentWidget(), form_->MainPage());
    EXPECT_EQ(form_->StatusBitBtn()->text(), "Høsten år 852");
    // The country shows in the goods the village starts with: one of its own sets.
    const auto goodsOf = [](const TVillage& village) {
        // Lists the village's trade amounts, one per goods kind.
        std::vector<int> goods;
        for (int k = 0; k < kGoodsKindCount; ++k) {
            goods.push_back(village.Trade.Amount(static_cast<TGoodsKind>(k)));
        }
        return goods;
    };
    // Village creation is random, so 60 villages per country collect a sample of its possible
    // starting goods. The game's village must fall among country 2's and not country 0's.
    const auto startSets = [&goodsOf](int country) {
        std::set<std::vector<int>> sets;
        for (int n = 0; n < 60; ++n) {
            sets.insert(goodsOf(*TVillage::CreateForCountry(country)));
        }
        return sets;
    };
    EXPECT_TRUE(startSets(2).contains(goodsOf(*form_->Village())));
    EXPECT_FALSE(startSets(0).contains(goodsOf(*form_->Village())));
    EXPECT_EQ(static_cast<int>(screens_->WorkScreen()->HumanTokens().size()),
              form_->Village()->PersonCount());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_P(IntroTest, APageInUseIsAskedForAndAWrongAnswerReturnsToTheOpening) {
    // An earlier chieftain whose name starts with the same eight letters left a page.
    name_ = QStringLiteral("Bjørn Åsmundsen");
    zone_ = kSweden;
    answerRight_ = false;
    const QString page = Settings().BookmPath + QStringLiteral("Bj_rn_Ås.htm");
    // Both passes use the same form, because a wrong answer takes the game back to the opening
    // picture.
    for (const bool reuse : {true, false}) {
        QDir().mkpath(Settings().BookmPath);
        // Each pass starts from a fresh copy of the template with a marker appended. The marker
        // survives only when the page is reused.
        QFile::remove(page);
        ASSERT_TRUE(QFile::copy(Settings().DataPath + QStringLiteral("template.htm"), page));
        {
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("<!-- Tidligere notater -->\n");
        }
        questions_.clear();
        reusePage_ = reuse;
        ThroughTheIntroduction();
        // Exactly one question is asked: whether to reuse the existing page.
        EXPECT_EQ(questions_,
                  QStringList{"Spør: Navnet er i bruk fra før. Vil du bruke den hjemmesiden?"});
        EXPECT_EQ(PageText().contains("Tidligere notater"), reuse);
        EXPECT_TRUE(PageText().contains("Bjørn Åsmundsens vikingasida"));

        // Step 4 and its picture follow a wrong quiz answer.
        EXPECT_EQ(form_->Game().IntroStep, 4);
        EXPECT_EQ(form_->IntroImage()->Picture(), LoadGamePicture(QStringLiteral("Notaccep.bmp")));
        EXPECT_TRUE(
            QuizLines(QStringLiteral("False.que"), 1).contains(form_->IntroLabel2()->text()));
        QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
        EXPECT_EQ(form_->Game().IntroStep, 0);
        EXPECT_EQ(form_->IntroImage()->Picture(), LoadGamePicture(QStringLiteral("Intropic.bmp")));
        EXPECT_TRUE(form_->IntroTextPanel2()->isHidden());
        EXPECT_TRUE(form_->MainPanel()->isHidden());
        EXPECT_EQ(form_->Village(), nullptr) << "no game was started";
    }

    // "Avslutt" on the opening picture leaves the program.
    startChoice_ = TStartGameForm::kLeave;
    QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
    EXPECT_FALSE(form_->isVisible());
}

TEST_P(IntroTest, ASavedWinterGameOpensFromTheOpeningPicture) {
    // A game played into winter and saved by another run of the program.
    const QString saved = local_.filePath(QStringLiteral("vinter.kvd"));
    {
        // A separate form stands for an earlier run of the program. It plays one season change and
        // saves into winter.
        TMainForm earlier;
        earlier.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
        Settings().ChieftainName = QStringLiteral("Gyda");
        earlier.StartNewGame(1);
        earlier.Game().CouncilHeld = earlier.Game().DecisionsTaken = true;
        earlier.BtnChgSeasonClick();
        ASSERT_EQ(earlier.Village()->Season, ssWinter);
        earlier.SaveGame(saved);
    }
    const QString damaged = local_.filePath(QStringLiteral("skadet.kvd"));
    {
        QFile whole(saved);
        QFile cut(damaged);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        // The damaged copy keeps only the first 100 bytes.
        cut.write(whole.readAll().left(100));
    }

    startChoice_ = TStartGameForm::kOpenGame;
    QString chosen;
    QStringList folders;
    // Records each folder the open dialog would start in, and fails if the dialog is ever asked to
    // save.
    form_->ArkivForm().AskFileName = [&](bool save, const QString& folder, const QString&) {
        EXPECT_FALSE(save);
        folders.append(folder);
        return chosen;
    };
    // Cancelled, then a damaged file: the opening picture stays.
    for (const QString& file : {QString(), damaged}) {
        chosen = file;
        QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
        EXPECT_EQ(form_->Game().IntroStep, 0);
        EXPECT_TRUE(form_->MainPanel()->isHidden());
        EXPECT_EQ(form_->Village(), nullptr);
    }
    EXPECT_EQ(messages_, QStringList{"Det er feil eller skade på filen"});
    EXPECT_EQ(folders.value(0), Settings().GamePath) << "the saved games are looked for first";

    // The intact file opens straight from the opening picture into the saved winter season, with
    // the winter council hall loaded.
    chosen = saved;
    QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
    ASSERT_NE(form_->Village(), nullptr);
    EXPECT_EQ(form_->Village()->Season, ssWinter);
    EXPECT_EQ(Settings().ChieftainName, "Gyda");
    EXPECT_TRUE(form_->MainPanel()->isVisible());
    EXPECT_EQ(form_->StatusBitBtn()->text(), "Vinteren år 852");
    EXPECT_TRUE(form_->BtnTrade()->isHidden()) << "no market in winter";
    ASSERT_NE(screens_->Council()->Picture(), nullptr);
    EXPECT_EQ(screens_->Council()->Picture()->toImage().convertToFormat(QImage::Format_RGB32),
              LoadGamePicture(QStringLiteral("WConsult.bmp")).convertToFormat(QImage::Format_RGB32))
        << "the winter hall";
}

} // namespace

namespace {

// Both sides of a comparison are converted to the same format, so the images are compared by
// pixels and not by format.
QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The first season change must leave the chieftain accepted and the second must depose him. After
// the introduction is played again, every per-game counter and flag must be back at its start
// value.
TEST_P(IntroTest, ANewGameAfterADepositionAtTheEndOfWinterStartsAfresh) {
    form_->StartNewGame(1);
    form_->Game().DecisionScore = 20; // a good autumn, everybody out hunting and fishing...
    for (int i = 0; i < form_->Village()->PersonCount(); ++i) {
        form_->Village()->Persons(i)->WorkKind = wkHuntingFishing;
    }
    form_->Game().CouncilHeld = form_->Game().DecisionsTaken = true;
    form_->BtnChgSeasonClick();
    ASSERT_EQ(form_->Village()->Season, ssWinter);
    ASSERT_EQ(form_->Game().IntroStep, isAccepted);
    ASSERT_EQ(Rgb(screens_->Council()->Picture()->toImage()),
              Rgb(LoadGamePicture(QStringLiteral("WConsult.bmp"))));
    form_->Game().DecisionScore = -20; // ...and a winter bad enough to be deposed for
    // The winter change is preceded by trading as well, so Traded is set with the other two flags.
    form_->Game().CouncilHeld = form_->Game().DecisionsTaken = form_->Game().Traded = true;
    form_->BtnChgSeasonClick();
    ASSERT_EQ(form_->Game().IntroStep, isRejected) << "deposed";

    // After the deposition, this click returns to the opening picture. The introduction then runs
    // again from the start.
    QTest::mouseClick(form_->IntroImage(), Qt::LeftButton); // back to the opening picture
    ThroughTheIntroduction();
    QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
    ASSERT_TRUE(form_->MainPanel()->isVisible());
    EXPECT_EQ(form_->StatusBitBtn()->text(), "Høsten år 852");
    EXPECT_EQ(Rgb(screens_->Council()->Picture()->toImage()),
              Rgb(LoadGamePicture(QStringLiteral("Consult.bmp"))))
        << "the autumn hall";
    EXPECT_EQ(form_->Game().DecisionScore, 0);
    EXPECT_FALSE(form_->Game().Traded);
    EXPECT_FALSE(form_->Game().CouncilHeld);
    EXPECT_FALSE(form_->Game().DecisionsTaken);
    EXPECT_EQ(form_->Game().PopupCounter, 0);
}

// Each test runs twice. Its name ends in Off or On, and the parameter is inverted into SoundOff in
// SetUp.
INSTANTIATE_TEST_SUITE_P(Sound, IntroTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "On" : "Off";
                         });
