// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted reign through the real main window: the season report's food line and reason,
// the chronicle's graphs and saga, the debrief, the history kept through a save, and the
// files for the teacher.
#include "../support/barefolder.h"
#include "chronicle/charts.h"
#include "chronicle/chronicleform.h"
#include "chronicle/exports.h"
#include "chronicle/reigntext.h"
#include "controls/picturebutton.h"
#include "mainwindow/mainform.h"
#include "platform/random.h"
#include "screens/seasoninfoform.h"
#include "screens/seasonreport.h"
#include "screens/villagestatusform.h"
#include "settings/settings.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The village as the test saw it after each change, to hold the chronicle against.
struct TSeen {
    // Adults counts men plus women and Children counts every younger group, summed the same way
    // the first chart splits people into two series.
    int Adults;
    int Children;
    TAnimalCounts Animals;
    // Reserve and rating are widened to double so they can be compared with the chart values
    // within a tolerance.
    double Reserve;
    double Rating;
};

// One season report as Answer read it off the dialog; Fodder and Reason stay empty whenever their
// labels are hidden.
struct TReport {
    TSeason Ended;
    QString Deaths;
    QString Food;
    QString Fodder;
    QString Reason;
};

// No screens but an event deck of one fire, in the first winter.
struct TFireScreens : TNullGameScreens {
    // Points at the fixture's fired_ flag, wired in SetUp before the form gets the screens;
    // ApplyEvent dereferences it on every season change.
    bool* Fired = nullptr;
    TEventOutcome ApplyEvent(TVillage& village, TSeason ending, std::int32_t&) override {
        // Only the first ending winter burns; the flag keeps later winters from firing again until
        // the test clears it.
        if (ending == ssWinter && !*Fired) {
            *Fired = true;
            village.SetMark(vmFire);
            // Marks the village and reports that an event happened with the fire as its kind;
            // every other change returns the default outcome.
            return TEventOutcome{true, ssFire};
        }
        return TEventOutcome{};
    }
};

class Reign : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings are shared by the whole program, so this copy is put back in TearDown and later
        // tests see them unchanged.
        saved_ = Settings();
        // The chieftain name given here is the one the saga and the exported file names are later
        // checked for.
        UseBareGameFolder(dir_.path(), QStringLiteral("Sigrid"));
        // A fixed seed makes every run play out the same, which the starvation and deposition
        // asserts depend on.
        RandSeed(852);

        form_ = std::make_unique<TMainForm>();
        form_->CreateStartWindows();
        form_->resize(1024, 768);
        form_->show();
        // Every modal dialog the window would run goes through Answer instead, which reads it and
        // returns at once without waiting for a user.
        form_->ExecDialog = [this](QDialog& dialog) { return Answer(dialog); };
        screens_.Fired = &fired_;
        // The screens reach the flag only through this pointer, so it is set before the form gets
        // them.
        form_->SetScreens(&screens_);
    }
    void TearDown() override {
        // The window goes first, while screens_ still exists, and only then are the settings
        // restored.
        form_.reset();
        Settings() = saved_;
    }

    // Each dialog is tested against every type below; whatever it matched, the dialog is reported
    // as accepted.
    int Answer(QDialog& dialog) {
        if (auto* report = qobject_cast<TSeasonInfoForm*>(&dialog)) {
            // The season is taken from the form's record while the report is open, so it is the
            // season that just ended.
            reports_.push_back(
                {form_->SeasonRecord().Season, report->DeathLabel->text(),
                 report->FoodLabel->text(),
                 report->FodderLabel->isHidden() ? QString() : report->FodderLabel->text(),
                 report->ReasonLabel->isHidden() ? QString() : report->ReasonLabel->text()});
        }
        if (auto* debrief = qobject_cast<TDebriefForm*>(&dialog)) {
            debriefTurns_ = debrief->Turns->text();
            debriefHeading_ = debrief->Heading->text();
        }
        // The click opens the chronicle dialog, which comes back through this same method and is
        // handled by the branch below.
        if (auto* status = qobject_cast<TVillageStatusForm*>(&dialog)) {
            status->ChronicleButton->click();
        }
        if (auto* chronicle = qobject_cast<TChronicleForm*>(&dialog)) {
            charts_ = chronicle->Charts->Charts();
            saga_ = chronicle->Saga->toPlainText();
            // Only the export test sets this flag; the label then shows what the export reported.
            if (exportFromChronicle_) {
                QTest::mouseClick(chronicle->ExportButton, Qt::LeftButton);
                exportLabel_ = chronicle->ExportLabel->text();
            }
        }
        return static_cast<int>(QDialog::Accepted);
    }

    // Everyone to one kind of work, or to two in turn.
    void SetWork(std::uint8_t kind, std::uint8_t other) {
        TVillage& v = *form_->Village();
        for (int i = 0; i < v.PersonCount(); ++i) {
            // Every third person, at indices 2, 5, 8 and so on, gets the other work: with seven
            // persons, indices 2 and 5 get other and the remaining five get kind.
            v.Persons(i)->WorkKind = i % 3 == 2 ? other : kind;
        }
    }
    void SetWork(std::uint8_t kind) { SetWork(kind, kind); }

    void NextSeason() {
        // Council and decision run before the season button, the order the window's buttons follow
        // in play.
        form_->CouncilBtnClick();
        form_->BtnBeslutClick();
        QTest::mouseClick(form_->BtnChgSeason(), Qt::LeftButton);
        {
            const TVillage& v = *form_->Village();
            // One entry per call, taken after the change, to line up with the history point that
            // change added.
            seen_.push_back({v.MenCount() + v.WomenCount(),
                             v.ChildCount() + v.SmallChildCount() + v.NewbornCount(), v.Animals,
                             static_cast<double>(v.Reserve),
                             static_cast<double>(form_->ChieftainRating(true))});
        }
    }

    // Autumn and winter with everyone hunting and fishing and nothing slaughtered, a fire in
    // the winter, then a spring and on with everyone in the fields and no reserve.
    void PlayUntilDeposed() {
        form_->StartNewGame(0);
        SetWork(wkHuntingFishing, wkHousehold);
        NextSeason(); // autumn 852
        SetWork(wkHuntingFishing, wkHousehold);
        NextSeason(); // winter 852, the fire
        // At most twelve more changes; the loop stops as soon as the intro panel shows, which is
        // how the window looks once the chieftain is deposed.
        for (int change = 0; change < 12 && form_->IntroPanel()->isHidden(); ++change) {
            SetWork(wkFarming);
            // The reserve is emptied before each change so the village stays hungry until the
            // reign ends.
            form_->Village()->Reserve = 0.0L;
            NextSeason();
        }
    }

    QTemporaryDir dir_;
    TSettings saved_;
    // Members are destroyed in reverse order, so form_ goes before screens_ even apart from
    // TearDown.
    TFireScreens screens_; // outlives the window, which is reset first
    std::unique_ptr<TMainForm> form_;
    bool fired_ = false;
    bool exportFromChronicle_ = false;
    std::vector<TReport> reports_;
    std::vector<TSeen> seen_;
    std::vector<TChart> charts_;
    QString saga_;
    QString debriefTurns_;
    QString debriefHeading_;
    QString exportLabel_;
};

TEST_F(Reign, AStarvingSpringIsExplainedWithTheStepsOwnNumbers) {
    form_->StartNewGame(0);
    SetWork(wkHuntingFishing, wkHousehold);
    NextSeason();
    NextSeason();
    // Two changes from a new game lead to spring, checked before the step under test.
    ASSERT_EQ(form_->Village()->Season, ssSpring);

    // Everyone in the fields, nobody in the household, no reserve: the pot holds only what
    // the animals give, stretched by the household's least factor.
    SetWork(wkFarming);
    TVillage& v = *form_->Village();
    v.Reserve = 0.0L;
    // The same parts the step sums, so the amounts in the report can be matched as text through
    // FoodAmount.
    const long double available =
        (v.Food + v.AnimalProducts() + v.Gathering()) * v.HouseholdFactor();
    const long double need = v.TotalConsumption();
    ASSERT_LT(available, need);
    // Tenths of the need the food covers, rounded down: 30 available against 80 needed gives 3.75,
    // floored to 3, so the reason must read 3 av 10.
    const int tenths = static_cast<int>(std::floor(available / need * 10.0L));
    NextSeason();

    // One report per change: autumn, winter and this spring.
    ASSERT_EQ(reports_.size(), 3U);
    const TReport& spring = reports_.back();
    EXPECT_EQ(spring.Ended, ssSpring);
    EXPECT_TRUE(spring.Food.startsWith(QStringLiteral("Mat i løpet av våren: ")))
        << spring.Food.toStdString();
    EXPECT_TRUE(spring.Food.contains(
        QStringLiteral("Med for lite husarbeid ble det bare ") + FoodAmount(available) +
        QStringLiteral(" å spise, og bygda trengte ") + FoodAmount(need) + QStringLiteral(".")))
        << spring.Food.toStdString();
    EXPECT_FALSE(spring.Food.contains(QStringLiteral("jakt og fiske"))) << "nobody hunted";
    EXPECT_TRUE(spring.Food.endsWith(QStringLiteral("Forrådet er tomt.")));
    ASSERT_FALSE(spring.Deaths.startsWith(QStringLiteral("Ingen"))) << "this seed starves someone";
    EXPECT_EQ(spring.Reason, QStringLiteral("Det var for lite mat: maten rakk til ") +
                                 QString::number(tenths) + QStringLiteral(" av 10."));

    // The autumn's hunting is in the autumn's line, and nobody died of hunger then.
    EXPECT_TRUE(reports_.front().Food.contains(QStringLiteral("fra jakt og fiske")));
    // An empty reason means the label was hidden in the autumn report.
    EXPECT_TRUE(reports_.front().Reason.isEmpty());
}

TEST_F(Reign, TheChronicleHoldsOneModelPointPerSeasonAndNamesTheFire) {
    PlayUntilDeposed();
    ASSERT_TRUE(form_->IntroPanel()->isVisible()) << "the starving reign ends in deposition";
    ASSERT_GE(form_->History().size(), 3U);

    // The debrief came before the score list and names the missing autumn slaughter.
    EXPECT_TRUE(debriefHeading_.contains(QStringLiteral("ble avsatt")));
    EXPECT_TRUE(debriefTurns_.contains(QStringLiteral(
        "Dere slaktet ingen dyr høsten år 852, og om vinteren var det ikke nok fôr")))
        << debriefTurns_.toStdString();
    EXPECT_TRUE(debriefTurns_.contains(QStringLiteral("rakk maten bare til")))
        << debriefTurns_.toStdString();

    // A fresh reign's chronicle starts empty; opened from the status window after three
    // seasons, its graphs hold the village as each change left it.
    form_->StartNewGame(0);
    EXPECT_TRUE(form_->History().empty());
    SetWork(wkHuntingFishing, wkHousehold);
    seen_.clear();
    // Without clearing the flag the new winter would pass without the fire the saga check expects.
    fired_ = false;
    NextSeason();
    NextSeason();
    NextSeason();
    // Three changes with hunting and fishing must leave the reign running.
    ASSERT_TRUE(form_->IntroPanel()->isHidden());
    // Opens the status window; Answer clicks through to the chronicle and copies its charts and
    // saga.
    form_->StatusBitBtnClick();
    const std::size_t n = form_->History().size();
    ASSERT_EQ(n, 3U);
    // The loops below take chart 0 as people, chart 1 as animals, the third series of chart 2 as
    // reserve and chart 5 as rating.
    ASSERT_EQ(charts_.size(), 6U);
    for (const TChart& chart : charts_) {
        for (const TChartSeries& s : chart.Series) {
            EXPECT_EQ(s.Values.size(), n) << chart.Title.toStdString();
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Each point must equal what NextSeason recorded right after the same change, so the
        // history holds the village as the change left it.
        EXPECT_EQ(charts_[0].Series[0].Values[i], seen_[i].Adults) << i;
        EXPECT_EQ(charts_[0].Series[1].Values[i], seen_[i].Children) << i;
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            EXPECT_EQ(charts_[1].Series[k].Values[i], seen_[i].Animals[k]) << i;
        }
        // The reserve is a long double in the village; the tolerance covers its narrowing on the
        // way into the chart.
        EXPECT_NEAR(charts_[2].Series[2].Values[i], seen_[i].Reserve, 1e-4) << i;
        EXPECT_NEAR(charts_[5].Series[0].Values[i], seen_[i].Rating, 1e-5) << i;
    }
    EXPECT_TRUE(saga_.contains(QStringLiteral("Sigrid ble høvding høsten år 852.")));
    EXPECT_TRUE(saga_.contains(
        QStringLiteral("Vinteren år 852 brant det i bygda, og halve matforrådet gikk tapt.")))
        << saga_.toStdString();
    // The fire is told only once, though both reigns in this test burned.
    EXPECT_EQ(saga_.count(QStringLiteral("brant det")), 1);
}

TEST_F(Reign, TheHistoryTravelsWithTheSave) {
    form_->StartNewGame(0);
    SetWork(wkHuntingFishing, wkHousehold);
    NextSeason();
    NextSeason();
    // Copied before the next new game clears the form's history.
    const TReignHistory before = form_->History();
    ASSERT_EQ(before.size(), 2U);
    const QString file = dir_.filePath(QStringLiteral("sigrid.kvd"));
    form_->SaveGame(file);

    // A different new game empties the history, so equality after opening can only come from the
    // file.
    form_->StartNewGame(1);
    ASSERT_TRUE(form_->History().empty());
    ASSERT_TRUE(form_->OpenGame(file));
    EXPECT_EQ(form_->History(), before);

    // A file of the plain layout (here: cut after the goods ledger) opens with no history.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The length 8 includes the string's terminating zero byte, so only the name followed by a
    // zero byte matches.
    const qsizetype plain = bytes.indexOf(QByteArray("History", 8));
    ASSERT_GT(plain, 0);
    const QString old = dir_.filePath(QStringLiteral("old.kvd"));
    QFile out(old);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Keeps every byte before the marker, giving a file that ends where the history would begin.
    out.write(bytes.left(plain));
    out.close();
    ASSERT_TRUE(form_->OpenGame(old));
    EXPECT_TRUE(form_->History().empty());
    // What lies before the marker still loads: the village is back in the spring the two changes
    // reached.
    EXPECT_EQ(form_->Village()->Season, ssSpring);
}

TEST_F(Reign, TheTeachersFilesHoldTheSameSeasons) {
    // Answer will press export whenever a chronicle dialog opens, such as the one ShowChronicle
    // brings up below.
    exportFromChronicle_ = true;
    PlayUntilDeposed();
    const TReignHistory history = form_->History();
    ASSERT_GE(history.size(), 3U);
    // The archive window's "Krønike" of the ended reign, and its export button.
    form_->ShowChronicle();
    const TChronicleFiles files = ChronicleFileNames(Settings().GamePath, QStringLiteral("Sigrid"));
    EXPECT_TRUE(exportLabel_.contains(QStringLiteral("Sigrid-kronike.pdf")))
        << exportLabel_.toStdString();

    QStringList titles;
    for (const TSeasonHistory& h : history) {
        titles.append(SeasonTitle(h));
    }

    QFile csv(files.Csv);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QStringList lines =
        QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus one line per season; splitting on CRLF and dropping empty pieces means
    // a trailing line break adds no line.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(history.size()) + 1);
    for (std::size_t i = 0; i < history.size(); ++i) {
        const QStringList fields = lines.at(static_cast<qsizetype>(i) + 1).split(QLatin1Char(';'));
        EXPECT_EQ(fields.at(0), SeasonNames.at(history[i].Season)) << i;
        EXPECT_EQ(fields.at(1).toInt(), history[i].Year) << i;
        // Field 3 holds the men of that season; field 2 is not checked.
        EXPECT_EQ(fields.at(3).toInt(), history[i].Persons[pgMen]) << i;
    }

    QFile html(files.Html);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    // The graphs are embedded in the page as base64 PNG data rather than linked as separate files.
    EXPECT_TRUE(page.contains(QStringLiteral("data:image/png;base64,")));
    for (const QString& t : titles) {
        EXPECT_TRUE(page.contains(QStringLiteral("<td nowrap>") + t + QStringLiteral("</td>")))
            << t.toStdString();
    }

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "poppler-utils is needed (scripts/install-deps.sh)";
    const QString png = dir_.filePath(QStringLiteral("page"));
    // Renders only page 1 at 60 dpi into one image; with -singlefile, pdftoppm appends .png to the
    // given name, hence the name read below.
    ASSERT_EQ(QProcess::execute(pdftoppm,
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                 QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-singlefile"), files.Pdf, png}),
              0);
    const QImage first(png + QStringLiteral(".png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(first.height(), first.width()) << "an upright A4 page";
    int inked = 0;
    // Samples every second pixel each way and counts those darker than mid-gray; more than 200
    // means the page is not blank.
    for (int y = 0; y < first.height(); y += 2) {
        for (int x = 0; x < first.width(); x += 2) {
            inked += qGray(first.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 200) << "the page has the title, the graphs and text on it";
    ASSERT_FALSE(pdftotext.isEmpty());
    const QString text = dir_.filePath(QStringLiteral("page.txt"));
    ASSERT_EQ(QProcess::execute(pdftotext, {files.Pdf, text}), 0);
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    // simplified() turns every run of whitespace, line breaks included, into one space, so a title
    // wrapped by pdftotext still matches.
    const QString words = QString::fromUtf8(textFile.readAll()).simplified();
    for (const QString& t : titles) {
        EXPECT_TRUE(words.contains(t)) << t.toStdString() << "\n" << words.toStdString();
    }
}

} // namespace
