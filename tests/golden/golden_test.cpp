// SPDX-License-Identifier: GPL-3.0-or-later
// Golden runs: whole games from fixed seeds, played through the real main window with every
// screen plugged in — the introduction, the council, the decisions, work divided and animals
// slaughtered by dragging their tokens, events as the shipped settings space them, the season
// reports, a save and an open in the middle — each season written as one line of a record and
// compared with the record kept in tests/golden/records. A rule that changes on purpose
// changes a record: scripts/update-golden.sh writes the new ones, and the diff shows what moved.
#include "../support/workdivision.h"
#include "../support/zonepoint.h"
#include "controls/customimage.h"
#include "controls/picturebutton.h"
#include "controls/zoneimage.h"
#include "council/catastdlg.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/datafile.h"
#include "council/decisionform.h"
#include "council/decisiongenerator.h"
#include "council/decisionnode.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/random.h"
#include "screens/firstdecisionform.h"
#include "screens/introform.h"
#include "screens/msgform.h"
#include "screens/popupform.h"
#include "screens/scoreform.h"
#include "screens/seasoninfoform.h"
#include "screens/startgameform.h"
#include "settings/settings.h"
#include "village/village.h"
#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/creaturedivider.h"
#include "work/customdivider.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humandivider.h"
#include "work/slaughterscreen.h"
#include "work/workscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// How a chieftain plays: who does what work in each season, which animals go to the
// slaughter pen in autumn, and which of the five decisions are ticked.
struct TPolicy {
    // Work per season for children, women and men; a pair alternates in the group.
    std::array<std::array<std::array<std::uint8_t, 2>, 3>, kSeasonCount> Work;
    // The number of animals to drag to the pen for each animal kind, in the order of the kind
    // index k that Slaughter walks through.
    TAnimalCounts AutumnSlaughter;
    std::array<int, 3> Decisions; // rows ticked, unless the chieftain ticks the right tasks
    // When this is true, the rows the generator dealt as right are ticked first, up to three of
    // them, and Decisions only fills whatever is left of the three.
    bool TicksTheRightTasks;
};

// Short names that keep the work tables below readable, one letter for each kind of work.
constexpr std::uint8_t H = wkHousehold, F = wkFarming, L = wkLivestock, J = wkHuntingFishing;

// Gathers before winter, keeps herdsmen all year and slaughters in autumn.
constexpr TPolicy kCareful = {
    {{
        {{{J, L}, {H, J}, {J, J}}}, // autumn
        {{{J, L}, {H, H}, {J, L}}}, // winter
        {{{J, F}, {H, F}, {J, F}}}, // spring
        {{{J, L}, {H, F}, {J, F}}}, // summer
    }},
    {1, 3, 4, 6},
    {0, 1, 2},
    true,
};

// Everyone in the fields, never a slaughter: what a new pupil tries first.
constexpr TPolicy kFieldsOnly = {
    {{
        {{{F, F}, {F, F}, {F, F}}},
        {{{F, F}, {F, F}, {F, F}}},
        {{{F, F}, {F, F}, {F, F}}},
        {{{F, F}, {F, F}, {F, F}}},
    }},
    {0, 0, 0, 0},
    {2, 3, 4},
    false,
};

// Hunters and fishers above all, and a big autumn slaughter.
constexpr TPolicy kHunters = {
    {{
        {{{J, L}, {J, H}, {J, J}}},
        {{{L, L}, {H, J}, {J, J}}},
        {{{J, F}, {H, F}, {J, F}}},
        {{{J, L}, {H, F}, {J, J}}},
    }},
    {3, 5, 6, 10},
    {0, 2, 4},
    true,
};

// One parameter of GoldenRun: it names the record file, fixes the seed, and says where to click on
// the map, how to play and when to save.
struct TGoldenGame {
    const char* Name;
    std::uint64_t Seed;
    int CountryZone; // on the intro's map
    const TPolicy* Policy;
    // The number of season changes to play. The run ends sooner if the intro panel shows again.
    int Seasons;
    int SaveAfter; // season changes before the save and open; 0 for none
};

// gtest names a game by its record, not by its bytes.
void PrintTo(const TGoldenGame& game, std::ostream* out) {
    *out << game.Name;
}

// Zone values in the intro map's zone image. Answer passes them to FirstPointOfZone to find a
// pixel to click.
constexpr int kNorway = 97;
constexpr int kSweden = 50;
constexpr int kDenmark = 128;

// Each entry becomes one test instance and one record file.
const TGoldenGame kGames[] = {
    {"careful-norway", 852, kNorway, &kCareful, 12, 4},
    {"fields-only-sweden", 1066, kSweden, &kFieldsOnly, 8, 1},
    {"hunters-denmark", 793, kDenmark, &kHunters, 12, 6},
};

QPoint CentreOf(const TRect& rect) {
    return rect.ToQRect().center();
}

// The value is written with exactly four decimals, so 0.5 becomes "0.5000". The fixed width keeps
// record lines comparable as plain text.
QString Number(long double value) {
    return QString::number(static_cast<double>(value), 'f', 4);
}

// One season of the village, as the record keeps it.
QString StateLine(const TMainForm& form) {
    const TVillage& v = *form.Village();
    QStringList goods;
    // The goods are written in the order of the goods kinds, one number for each kind.
    for (int k = 0; k < kGoodsKindCount; ++k) {
        goods.append(QString::number(v.Trade.Amount(static_cast<TGoodsKind>(k))));
    }
    // Each .arg call fills the lowest-numbered marker still left, so the calls must follow the
    // order %1 to %18.
    return QStringLiteral("%1 %2 | people %3 %4 %5 %6 %7 %8 | animals %9 %10 %11 %12 | goods %13 | "
                          "reserve %14 health %15 fields %16 | rating %17 sum %18")
        .arg(SeasonYearCaptions.at(v.Season))
        .arg(v.Year)
        .arg(v.OldCount())
        .arg(v.MenCount())
        .arg(v.WomenCount())
        .arg(v.ChildCount())
        .arg(v.SmallChildCount())
        .arg(v.NewbornCount())
        .arg(v.Animals[akCow])
        .arg(v.Animals[akPig])
        .arg(v.Animals[akSheep])
        .arg(v.Animals[akHen])
        .arg(goods.join(QLatin1Char(' ')))
        .arg(Number(v.Reserve))
        .arg(Number(v.Health))
        .arg(Number(v.FieldGrowth))
        .arg(Number(form.ChieftainRating(true)))
        .arg(Number(v.RatingSum));
}

class GoldenRun : public ::testing::TestWithParam<TGoldenGame> {
  protected:
    void SetUp() override {
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = true;
        // Bookmarks and saves go into the temporary folder, so a run never touches the game
        // folder.
        Settings().BookmPath = local_.path() + QStringLiteral("/Bookm/");
        Settings().GamePath = local_.path() + QStringLiteral("/Game/");
        // The seed is set before the form is made, so every random draw of the game follows from
        // it.
        RandSeed(GetParam().Seed);
        form_ = std::make_unique<TMainForm>();
        screens_ = new TGameScreens(*form_);
        // Every dialog the form runs through ExecDialog is answered by Answer instead of waiting
        // for a user.
        form_->ExecDialog = [this](QDialog& dialog) { return Answer(dialog); };
        form_->resize(1024, 768);
        form_->show();
        // Event windows and the decision window run their own modal loops.
        connect_ = std::make_unique<QTimer>();
        // Polling every 5 ms catches the windows that run their own modal loops and never pass
        // through ExecDialog.
        QObject::connect(connect_.get(), &QTimer::timeout, [this] { AnswerOwnModal(); });
        connect_->start(5);
    }

    // The timer is stopped first, so no tick tries to answer a modal window while the fixture is
    // being torn down.
    void TearDown() override { connect_->stop(); }

    // Returns the result the form receives for each kind of dialog. Any dialog not named here is
    // accepted.
    int Answer(QDialog& dialog) {
        if (qobject_cast<TStartGameForm*>(&dialog) != nullptr) {
            return TStartGameForm::kNewGame;
        }
        if (auto* intro = qobject_cast<TIntroForm*>(&dialog)) {
            intro->NameEdit->setText(QStringLiteral("Gyllen"));
            intro->NameOk();
            intro->FaceSB->setValue(3);
            intro->FaceOk();
            // The click lands on a pixel of the game's country zone, given to MapMouseUp as a
            // mouse release on the map.
            const QPoint country = FirstPointOfZone(*intro->Image2, GetParam().CountryZone);
            intro->MapMouseUp(country.x(), country.y());
            return intro->result();
        }
        if (auto* quiz = qobject_cast<TFirstDecisionForm*>(&dialog)) {
            // The right answer is one of the file's answers (every second line).
            QStringList lines;
            EXPECT_TRUE(ReadDataLines(Settings().DataPath + QStringLiteral("Correct.que"), lines));
            // The first of the three labels whose text appears anywhere in Correct.que is chosen.
            // If none appears, nothing is chosen.
            for (int i = 0; i < 3; ++i) {
                if (lines.contains(quiz->Labels.at(static_cast<std::size_t>(i))->text())) {
                    quiz->Choose(i);
                    break;
                }
            }
            return quiz->result();
        }
        if (auto* report = qobject_cast<TSeasonInfoForm*>(&dialog)) {
            for (QLabel* label : {report->BirthLabel, report->DeathLabel, report->CattleBirthLabel,
                                  report->CattleDeathLabel}) {
                if (!label->text().isEmpty()) {
                    // Only the non-empty report labels are kept, with their whitespace collapsed,
                    // so that each record line stays on one line.
                    report_.append(label->text().simplified());
                }
            }
            return static_cast<int>(QDialog::Accepted);
        }
        if (auto* score = qobject_cast<TScoreForm*>(&dialog)) {
            events_.append(QStringLiteral("avsatt: ") + score->Label1->text());
            return static_cast<int>(QDialog::Accepted);
        }
        if (qobject_cast<TPopupForm*>(&dialog) != nullptr) {
            // Rejecting the popup keeps a fact from opening a page.
            return static_cast<int>(QDialog::Rejected); // no page opened from a fact
        }
        if (auto* arkiv = qobject_cast<TArkivForm*>(&dialog)) {
            // The file prompt is replaced so that it always gives saveFile_, whether saving or
            // opening.
            arkiv->AskFileName = [this](bool, const QString&, const QString&) { return saveFile_; };
            opening_ ? arkiv->BtnLoadClick() : arkiv->BtnSaveClick();
            return arkiv->result();
        }
        if (auto* message = qobject_cast<TMsgForm*>(&dialog)) {
            // A message window means the scripted play did something the game refused. The failure
            // is recorded, but the dialog is still accepted so the run goes on.
            ADD_FAILURE() << "message: " << message->Text->text().toStdString();
        }
        return static_cast<int>(QDialog::Accepted);
    }

    void AnswerOwnModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* event = qobject_cast<TCatastDlg*>(modal)) {
            events_.append(event->Rubrik->text().simplified());
            event->accept();
        } else if (auto* form = qobject_cast<TDecisionForm*>(modal)) {
            // The OK button is visible only while the decisions are still to be made. Ticking
            // stops at three rows in all.
            if (form->OkButton()->isVisible()) {
                const TPolicy& policy = *GetParam().Policy;
                int ticked = 0;
                for (int row = 0;
                     row < form->Generator()->DealtCount() && policy.TicksTheRightTasks; ++row) {
                    if (ticked < 3 && form->Generator()->DealtNode(row)->IsRight) {
                        form->Row(row).Check->setChecked(true);
                        ++ticked;
                    }
                }
                for (int row : policy.Decisions) {
                    if (ticked < 3 && !form->Row(row).Check->isChecked()) {
                        form->Row(row).Check->setChecked(true);
                        ++ticked;
                    }
                }
                QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            }
            // This is checked after the OK click, so the close button can be pressed in the same
            // tick once it appears.
            if (form->CloseButton()->isVisible()) {
                QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
            }
        }
    }

    void ThroughTheIntroduction() {
        form_->Start();
        // At most six clicks are made to move through the introduction, and the clicks stop as
        // soon as the panel hides.
        for (int click = 0; click < 6 && form_->IntroPanel()->isVisible(); ++click) {
            QTest::mouseClick(form_->IntroImage(), Qt::LeftButton);
        }
        ASSERT_TRUE(form_->IntroPanel()->isHidden()) << "the game did not start";
    }

    void HoldCouncil() {
        QTest::mouseClick(form_->BtnCouncil(), Qt::LeftButton);
        for (const TCouncilZone& zone : CouncilZones) {
            if (zone.Speaker < 5) {
                QTest::mouseClick(screens_->Council(), Qt::LeftButton, {},
                                  zone.FigureRect.center());
            }
        }
        ASSERT_TRUE(form_->Game().CouncilHeld);
    }

    // Like a pupil, by dragging tokens.
    void DivideWork() {
        QTest::mouseClick(form_->BtnWork(), Qt::LeftButton);
        // A fault comes back as a description when a drag did not place a token as the policy
        // asks.
        const std::optional<QString> fault = DivideWorkByDragging(
            *screens_->WorkScreen(), GetParam().Policy->Work.at(form_->Village()->Season));
        ASSERT_FALSE(fault) << fault->toStdString();
    }

    void Slaughter() {
        QTest::mouseClick(form_->BtnSlakt(), Qt::LeftButton);
        TSlaughterScreen& screen = *screens_->SlaughterScreen();
        const TAnimalCounts& plan = GetParam().Policy->AutumnSlaughter;
        // Drops start 120 pixels left of the pen's centre and step 30 pixels right. When a drop
        // plus 20 pixels would leave the pen, the next drop goes back to 120 left of the centre
        // and 20 up, so the tokens do not pile onto one spot.
        QPoint drop = CentreOf(TSlaughterScreen::kSlaughterPenRect) - QPoint(120, 0);
        for (int k = 0; k < kAnimalKindCount; ++k) {
            int left = plan.at(static_cast<std::size_t>(k));
            for (const auto& token : screen.AnimalTokens(k)) {
                if (left == 0) {
                    break;
                }
                // Tokens already in the pen are skipped without counting against the plan.
                if (token->Slaughtered() != 0) {
                    continue;
                }
                const std::optional<QPoint> grip = GripOf(*screen.SlaughterDivider(), *token);
                ASSERT_TRUE(grip.has_value()) << "animal kind " << k;
                DragWithMouse(screen.SlaughterDivider(), *grip, drop);
                // Each drag must slaughter exactly that token, or the record would drift from the
                // policy.
                ASSERT_EQ(token->Slaughtered(), 1) << "animal kind " << k;
                drop += QPoint(30, 0);
                if (!TSlaughterScreen::kSlaughterPenRect.ToQRect().contains(drop + QPoint(20, 0))) {
                    drop = CentreOf(TSlaughterScreen::kSlaughterPenRect) - QPoint(120, 20);
                }
                --left;
            }
        }
    }

    void TakeDecisions() {
        QTest::mouseClick(form_->BtnBeslut(), Qt::LeftButton);
        ASSERT_TRUE(form_->Game().DecisionsTaken);
    }

    // The game is saved, the file is checked to exist, and the same file is opened again. The
    // village must read the same before and after.
    void SaveAndOpen(QStringList& record) {
        saveFile_ = local_.filePath(QStringLiteral("gyllen.kvd"));
        const QString before = StateLine(*form_);
        opening_ = false;
        form_->BtnFileClick();
        ASSERT_TRUE(QFile::exists(saveFile_));
        opening_ = true;
        form_->BtnFileClick();
        const QString after = StateLine(*form_);
        EXPECT_EQ(after, before) << "the opened game differs from the saved one";
        record.append(QStringLiteral("saved and opened: ") + after);
    }

    QTemporaryDir local_;
    std::unique_ptr<TMainForm> form_;
    TGameScreens* screens_ = nullptr;
    std::unique_ptr<QTimer> connect_;
    QStringList report_;
    QStringList events_;
    QString saveFile_;
    bool opening_ = false;
};

// For example, "careful-norway" gives careful-norway.txt in VALDRASK_GOLDEN_DIR.
QString RecordPath(const char* name) {
    return QStringLiteral(VALDRASK_GOLDEN_DIR "/%1.txt").arg(QLatin1String(name));
}

// The lines that differ, each with the season it belongs to.
std::string Difference(const QStringList& expected, const QStringList& actual) {
    std::string out;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        // The shorter list is padded with "(none)", so lines that are missing or extra show up
        // too. Line numbers start at 1.
        const QString e = expected.value(i, QStringLiteral("(none)"));
        const QString a = actual.value(i, QStringLiteral("(none)"));
        if (e != a) {
            out += "line " + std::to_string(i + 1) + "\n  expected: " + e.toStdString() +
                   "\n  actual:   " + a.toStdString() + "\n";
        }
    }
    return out;
}

} // namespace

TEST_P(GoldenRun, MatchesItsRecord) {
    const TGoldenGame& game = GetParam();
    ASSERT_NO_FATAL_FAILURE(ThroughTheIntroduction());
    QStringList record;
    record.append(QStringLiteral("start: ") + StateLine(*form_));
    // The run stops early when the intro panel shows again, because the game has ended.
    for (int change = 1; change <= game.Seasons && form_->IntroPanel()->isHidden(); ++change) {
        ASSERT_NO_FATAL_FAILURE(HoldCouncil());
        ASSERT_NO_FATAL_FAILURE(TakeDecisions());
        ASSERT_NO_FATAL_FAILURE(DivideWork());
        // Animals are slaughtered only in autumn, after the work is divided and before the season
        // changes.
        if (form_->Village()->Season == ssAutumn) {
            ASSERT_NO_FATAL_FAILURE(Slaughter());
        }
        // Both lists are cleared so that the line holds only what this season change produced.
        report_.clear();
        events_.clear();
        form_->BtnChgSeasonClick();
        QString line = StateLine(*form_);
        if (!events_.isEmpty()) {
            line += QStringLiteral(" | event ") + events_.join(QStringLiteral("; "));
        }
        if (!report_.isEmpty()) {
            line += QStringLiteral(" | report ") + report_.join(QStringLiteral(" / "));
        }
        record.append(line);
        // The save and open happens right after the named season change, as long as the game is
        // still going.
        if (change == game.SaveAfter && form_->IntroPanel()->isHidden()) {
            ASSERT_NO_FATAL_FAILURE(SaveAndOpen(record));
        }
    }

    const QString path = RecordPath(game.Name);
    const QString text = record.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // With this variable set, the record is rewritten from this run and the comparison is skipped.
    if (qEnvironmentVariableIsSet("VALDRASK_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(text.toUtf8());
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly))
        << "no record " << path.toStdString() << "; write it with scripts/update-golden.sh";
    // The text ends with a newline, so both splits end in an empty element. A record written the
    // same way therefore matches line for line.
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = text.split(QLatin1Char('\n'));
    if (expected != actual) {
        ADD_FAILURE() << "The game no longer plays as recorded in " << path.toStdString() << ":\n"
                      << Difference(expected, actual)
                      << "If the change is meant, run scripts/update-golden.sh and commit the new "
                         "record with it.";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenRun, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<TGoldenGame>& param) {
                             QString name = QString::fromLatin1(param.param.Name);
                             // The hyphens are dropped because gtest parameter names may hold only
                             // letters, digits and underscores.
                             return name.remove(QLatin1Char('-')).toStdString();
                         });
