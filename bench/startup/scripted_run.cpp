// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted game for the memory benchmark: the program started as skorva starts (the shipped
// settings of this build's game folder, sound on, full screen at the screen's scale, the rest
// of the start made after the first frame), then the introduction, a new game and three
// seasons: the council held, the decisions taken, the work, slaughter and encyclopedia pages
// visited, a trade at the market in the first season, and every season report shown. Prints
// the peak resident memory after each stage and what the memory is made of at that moment
// ("peak-kib STAGE KIB now: ..."). Usage: scripted_run [SAVE_FILE]; with a file, the game is
// saved there at the end.
#include "../../tests/support/workdivision.h"
#include "browser/browserwin.h"
#include "controls/customimage.h"
#include "controls/gamefonts.h"
#include "controls/gamescale.h"
#include "controls/picturebutton.h"
#include "controls/windowmode.h"
#include "controls/zoneimage.h"
#include "council/catastdlg.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/datafile.h"
#include "council/decisionform.h"
#include "council/decisiongenerator.h"
#include "council/decisionnode.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "platform/memory.h"
#include "screens/firstdecisionform.h"
#include "screens/introform.h"
#include "screens/popupform.h"
#include "screens/startgameform.h"
#include "settings/settings.h"
#include "village/village.h"
#include "work/customdivider.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humandivider.h"
#include "work/workscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <optional>

namespace {

// A field of /proc/self/status in KiB: VmHWM (the peak), RssAnon, RssFile, RssShmem.
long StatusKib(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':')) {
                return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
            }
        }
    }
    return -1;
}

// The peak so far, and what the memory is made of now: the heap and other private memory,
// mapped files (the libraries above all) and memory shared with the X server (the windows).
void Report(const char* stage) {
    const long peak = StatusKib("VmHWM");
    std::printf("peak-kib %-20s %6ld (%5.1f MiB)   now: anon %6ld  files %6ld  shared %6ld\n",
                stage, peak, static_cast<double>(peak) / 1024, StatusKib("RssAnon"),
                StatusKib("RssFile"), StatusKib("RssShmem"));
    std::fflush(stdout);
}

QPoint FirstPointOfZone(const TZoneImage& image, int zone) {
    for (int y = 0; y < image.Picture().height(); ++y) {
        for (int x = 0; x < image.Picture().width(); ++x) {
            if (image.ZoneAt(x, y) == zone) {
                return {x, y};
            }
        }
    }
    return {};
}

// Like a careful pupil: each group (children, women, men) shared between two works by
// count, token by token dragged from an area with too many to one with too few.
void DivideWork(TWorkScreen& screen, TSeason season) {
    constexpr std::uint8_t H = wkHousehold, F = wkFarming, L = wkLivestock, J = wkHuntingFishing;
    constexpr std::array<TWorkPlan, kSeasonCount> plan = {{
        {{{J, L}, {H, J}, {J, J}}}, // autumn
        {{{J, L}, {H, H}, {J, L}}}, // winter
        {{{J, F}, {H, F}, {J, F}}}, // spring
        {{{J, L}, {H, F}, {J, F}}}, // summer
    }};
    static_cast<void>(DivideWorkByDragging(screen, plan.at(season)));
}

// The dialogs the main window runs are shown (and painted) before they are answered.
int Answer(QDialog& dialog) {
    dialog.show();
    static_cast<void>(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    int result = QDialog::Accepted;
    if (qobject_cast<TStartGameForm*>(&dialog) != nullptr) {
        result = TStartGameForm::kNewGame;
    } else if (auto* intro = qobject_cast<TIntroForm*>(&dialog)) {
        intro->NameEdit->setText(QStringLiteral("Gyllen"));
        intro->NameOk();
        intro->FaceSB->setValue(3);
        intro->FaceOk();
        const QPoint country = FirstPointOfZone(*intro->Image2, 97);
        intro->MapMouseUp(country.x(), country.y());
        result = intro->result();
    } else if (auto* quiz = qobject_cast<TFirstDecisionForm*>(&dialog)) {
        QStringList lines;
        ReadDataLines(Settings().DataPath + QStringLiteral("Correct.que"), lines);
        for (int i = 0; i < 3; ++i) {
            if (lines.contains(quiz->Labels.at(static_cast<std::size_t>(i))->text())) {
                quiz->Choose(i);
                break;
            }
        }
        result = quiz->result();
    } else if (qobject_cast<TPopupForm*>(&dialog) != nullptr) {
        result = QDialog::Rejected;
    }
    dialog.hide();
    return result;
}

// The market: the first market, the first merchant invited, one of his goods and one of the
// village's on the table, proposed; his counter-proposal, if any, accepted; then home.
void TradeAtMarket(TMarketForm* f) {
    f->MerchLB->setCurrentRow(0);
    f->InviteBtn->click();
    if (!QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 5000)) {
        f->Avsluta->click();
        return;
    }
    if (!f->PartnerBox->Items.isEmpty()) {
        DragWithMouse(f->GoodsDivider, f->PartnerBox->Items[0]->BoundsRect.center(),
                      QPoint(300, 290));
    }
    if (!f->PlayerBox->Items.isEmpty()) {
        DragWithMouse(f->GoodsDivider, f->PlayerBox->Items[0]->BoundsRect.center(),
                      QPoint(300, 330));
    }
    QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
    static_cast<void>(QTest::qWaitFor([&] { return f->Traded || f->AccBtn->isVisible(); }, 5000));
    if (!f->Traded && f->AccBtn->isVisible()) {
        QTest::mouseClick(f->AccBtn, Qt::LeftButton);
    }
    std::printf("market: %s\n", f->Traded ? "traded" : "no trade");
    f->Avsluta->click();
}

// Windows that run their own modal loop: events, decisions and the market.
void AnswerOwnModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* event = qobject_cast<TCatastDlg*>(modal)) {
        event->accept();
    } else if (auto* form = qobject_cast<TDecisionForm*>(modal)) {
        if (form->OkButton()->isVisible()) {
            // The right decisions, as a pupil who has read the encyclopedia takes them.
            int ticked = 0;
            for (int row = 0; row < form->Generator()->DealtCount() && ticked < 3; ++row) {
                if (form->Generator()->DealtNode(row)->IsRight) {
                    form->Row(row).Check->setChecked(true);
                    ++ticked;
                }
            }
            for (int row = 0; ticked < 3; ++row) {
                if (!form->Row(row).Check->isChecked()) {
                    form->Row(row).Check->setChecked(true);
                    ++ticked;
                }
            }
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        }
        if (form->CloseButton()->isVisible()) {
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        }
    } else if (auto* choice = qobject_cast<TMarketDlg*>(modal)) {
        choice->MarketLB->setCurrentRow(0);
        choice->OkBtn->click();
    } else if (auto* market = qobject_cast<TMarketForm*>(modal)) {
        static bool busy = false;
        if (!busy) {
            busy = true;
            TradeAtMarket(market);
            busy = false;
        }
    }
}

void Play(TMainForm& form, TGameScreens& screens, const QString& saveFile) {
    form.ExecDialog = Answer;
    Report("opening");
    for (int click = 0; click < 6 && form.IntroPanel()->isVisible(); ++click) {
        QTest::mouseClick(form.IntroImage(), Qt::LeftButton);
    }
    if (form.IntroPanel()->isVisible()) {
        std::printf("the game did not start\n");
        return;
    }
    QCoreApplication::processEvents();
    Report("new-game");
    for (int season = 1; season <= 3 && form.IntroPanel()->isHidden(); ++season) {
        QTest::mouseClick(form.BtnCouncil(), Qt::LeftButton);
        for (const TCouncilZone& zone : CouncilZones) {
            if (zone.Speaker < 5) {
                QTest::mouseClick(screens.Council(), Qt::LeftButton, {}, zone.FigureRect.center());
            }
        }
        const bool first = season == 1; // the first season tells each step's peak
        if (first) {
            Report("council");
        }
        QTest::mouseClick(form.BtnBeslut(), Qt::LeftButton);
        if (first) {
            Report("decisions");
        }
        QTest::mouseClick(form.BtnWork(), Qt::LeftButton);
        QCoreApplication::processEvents();
        DivideWork(*screens.WorkScreen(), form.Village()->Season);
        QTest::mouseClick(form.BtnSlakt(), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (first) {
            Report("work-and-slaughter");
            QTest::mouseClick(form.BtnSurf(), Qt::LeftButton);
            QTest::qWait(200);
            Report("encyclopedia");
            screens.Browser()->close(); // read, and closed again
            QTest::qWait(50);
            QTest::mouseClick(form.BtnTrade(), Qt::LeftButton);
            Report("market");
        }
        if (season == 2) { // read again: the window is made anew
            QTest::mouseClick(form.BtnSurf(), Qt::LeftButton);
            const bool shown = QTest::qWaitForWindowExposed(screens.Browser());
            std::printf("encyclopedia opened again: %s\n", shown ? "shown" : "not shown");
            screens.Browser()->close();
        }
        QTest::mouseClick(form.BtnVillage(), Qt::LeftButton);
        QCoreApplication::processEvents();
        form.BtnChgSeasonClick();
        QCoreApplication::processEvents();
        Report(QStringLiteral("season-%1").arg(season).toLatin1().constData());
    }
    if (!saveFile.isEmpty()) {
        form.SaveGame(saveFile);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    ReturnFreedPicturesPromptly(); // as the game does
    QApplication app(argc, argv);
    UseGameFonts();
    StartSettings(QStringLiteral(VALDRASK_GAME_DIR));
    const QTemporaryDir local;
    Settings().BookmPath = local.path() + QStringLiteral("/Bookm/");
    Settings().GamePath = local.path() + QStringLiteral("/Game/");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        SetGameScale(FitScale(screen->size() * screen->devicePixelRatio()));
    }
    const QString saveFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    TMainForm form(nullptr, TMainForm::TStartup::FirstFrameFirst);
    TGameScreens* screens = nullptr;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &AnswerOwnModal);
    QObject::connect(&form, &TMainForm::FirstFramePainted, &form, [&] {
        Report("first-frame");
        screens = new TGameScreens(form, TGameScreens::TBuild::OnDemand);
        form.CreateStartWindows();
        while (screens->BuildNext()) {
            QCoreApplication::processEvents();
        }
        answer.start(20);
        Play(form, *screens, saveFile);
        Report("end");
        QCoreApplication::quit();
    });
    ShowGameWindow(form, true);
    QMetaObject::invokeMethod(&form, &TMainForm::Start, Qt::QueuedConnection);
    return QApplication::exec();
}
