// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's windows land on an X screen with no window manager, as in a kiosk or a
// bare X session: the game full screen with its panel in the middle, every dialog, message
// box, file dialog and the encyclopedia centred over that panel, and the market window over
// the whole screen with its content where the panel is. A picture of the screen is kept for
// each window in PLACEMENT_SHOTS_DIR.
#include "../support/onmodal.h"
#include "browser/addbookmdlg.h"
#include "browser/browserwin.h"
#include "controls/gamescale.h"
#include "controls/picturebutton.h"
#include "controls/windowmode.h"
#include "controls/windowplacement.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "platform/inifile.h"
#include "platform/random.h"
#include "screens/msgform.h"
#include "settings/options.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Rectangles in failure messages.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.width() << "x" << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

namespace {

// Keeps a picture of the whole screen under the test's name and `what`.
void Shoot(const QString& what) {
    const QString folder = QStringLiteral(PLACEMENT_SHOTS_DIR);
    QDir().mkpath(folder);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        folder + QLatin1Char('/') +
        QString::fromLatin1(test->name()).replace(QLatin1Char('/'), QLatin1Char('-')) +
        QLatin1Char('-') + what + QStringLiteral(".png"));
}

// Run with the game full screen and, as F11 or the options leave it, in a window.
class Placement : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(local_.isValid());
        saved_ = Settings();
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = true;
        Settings().ChieftainName = QStringLiteral("Tora");
        Settings().BookmPath = local_.path() + QStringLiteral("/");
        Settings().GamePath = local_.path() + QStringLiteral("/");
        RandSeed(852);

        form_ = std::make_unique<TMainForm>();
        screens_ = new TGameScreens(*form_);
        // As the program shows it, at the scale that fits.
        ShowGameWindow(*form_, !Windowed());
        form_->CreateStartWindows();
        form_->StartNewGame(0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    void TearDown() override {
        form_.reset();
        Settings() = saved_;
        SetGameScale(1);
    }

    bool Windowed() const { return GetParam(); }

    // The game's panel on the screen.
    QRect Panel() const {
        const QWidget* panel = form_->MainPanel();
        return {panel->mapToGlobal(QPoint(0, 0)), panel->size()};
    }

    void ExpectCentredOverPanel(QWidget* window, const QString& what) {
        ASSERT_TRUE(OnScreen(window)) << what.toStdString();
        const QRect frame = window->frameGeometry();
        const QPoint offset = frame.center() - Panel().center();
        EXPECT_LE(std::abs(offset.x()), 1)
            << what.toStdString() << ": " << testing::PrintToString(frame);
        EXPECT_LE(std::abs(offset.y()), 1)
            << what.toStdString() << ": " << testing::PrintToString(frame);
        Shoot(what);
    }

    QTemporaryDir local_;
    TSettings saved_;
    std::unique_ptr<TMainForm> form_;
    TGameScreens* screens_ = nullptr;
};

TEST_P(Placement, MarketChoiceItsMessageAndTheMarketWindow) {
    bool choice = false;
    bool message = false;
    bool market = false;
    OnModal<TMarketDlg>([&](TMarketDlg* dialog) {
        choice = true;
        ExpectCentredOverPanel(dialog, QStringLiteral("marketdlg"));
        OnModal<QMessageBox>([&](QMessageBox* box) {
            message = true;
            ExpectCentredOverPanel(box, QStringLiteral("messagebox"));
        });
        dialog->OkBtn->click(); // nothing chosen yet: a message box says so
        OnModal<TMarketForm>([&](TMarketForm* window) {
            market = true;
            // The screen, or the game's window when it plays in one.
            EXPECT_EQ(window->frameGeometry(),
                      Windowed() ? form_->geometry() : window->screen()->geometry());
            const QRect content(window->PageControl->mapToGlobal(QPoint(0, 0)),
                                window->PageControl->size());
            EXPECT_EQ(content, Panel());
            Shoot(QStringLiteral("marketform"));
        });
        dialog->MarketLB->setCurrentRow(0);
        dialog->OkBtn->click();
    });
    form_->BtnTradeClick();
    EXPECT_TRUE(choice);
    EXPECT_TRUE(message);
    EXPECT_TRUE(market);
}

TEST_P(Placement, ArchiveItsFileDialogAndTheMessageWindow) {
    bool archive = false;
    bool files = false;
    OnModal<TArkivForm>([&](TArkivForm* window) {
        archive = true;
        ExpectCentredOverPanel(window, QStringLiteral("arkivform"));
        OnModal<QFileDialog>([&](QFileDialog* dialog) {
            files = true;
            ExpectCentredOverPanel(dialog, QStringLiteral("savedialog"));
        });
        window->BtnSaveClick();
    });
    form_->BtnFileClick();
    EXPECT_TRUE(archive);
    EXPECT_TRUE(files);

    bool shown = false;
    OnModal<TMsgForm>([&](TMsgForm* window) {
        shown = true;
        ExpectCentredOverPanel(window, QStringLiteral("msgform"));
    });
    form_->ShowMessage(QStringLiteral("Du har allerede tatt de andre avgjørelsene."));
    EXPECT_TRUE(shown);
}

TEST_P(Placement, EncyclopediaAndItsNoteEditor) {
    form_->BtnSurfClick();
    TBrowserWin* browser = screens_->Browser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    ExpectCentredOverPanel(browser, QStringLiteral("browserwin"));

    bool editor = false;
    OnModal<TAddBookmDlg>([&](TAddBookmDlg* dialog) {
        editor = true;
        ExpectCentredOverPanel(dialog, QStringLiteral("addbookmdlg"));
    });
    emit browser->BtnAddText->Click();
    EXPECT_TRUE(editor);

    // Shown again after it was closed, it comes back to the same place.
    browser->close();
    form_->BtnSurfClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    ExpectCentredOverPanel(browser, QStringLiteral("browserwin-again"));
}

// A window dragged to another size takes the scale that fits it at once, keeps its size on
// screen and keeps the panel in its middle.
TEST_P(Placement, TheWindowRescalesToItsNewSize) {
    if (!Windowed()) {
        GTEST_SKIP() << "a full screen has one size";
    }
    const QRect before = form_->windowHandle()->handle()->geometry();
    EXPECT_NEAR(before.width(), 640 * GameScale(), 1);
    EXPECT_NEAR(before.height(), 480 * GameScale(), 1);

    const QSize wide(1200, 600); // 1.25 fits its height
    form_->windowHandle()->handle()->setGeometry(QRect(before.topLeft(), wide));
    ASSERT_TRUE(QTest::qWaitFor([] { return qFuzzyCompare(GameScale(), 1.25); })) << GameScale();
    QTest::qWait(50);
    EXPECT_EQ(form_->windowHandle()->handle()->geometry().size(), wide);
    EXPECT_EQ(form_->size(), QSize(960, 480));
    EXPECT_EQ(form_->MainPanel()->geometry(), QRect(160, 0, 640, 480));
    Shoot(QStringLiteral("resized"));
}

// F11 switches between full screen and a window and back, with the scale that fits each.
TEST_P(Placement, F11SwitchesBetweenFullScreenAndAWindow) {
    const QSize pixels = form_->screen()->handle()->geometry().size();
    // The choice is kept in the user's settings, as the options window keeps it.
    Settings().UserSettingsFile = local_.filePath(QStringLiteral("skorva.ini"));
    int switches = 0;
    QObject::connect(&TWindowModeNotifier::Instance(), &TWindowModeNotifier::FullScreenChanged,
                     form_.get(), [&switches] { ++switches; });
    for (const bool windowed : {!Windowed(), Windowed()}) {
        QTest::keyClick(form_->windowHandle(), Qt::Key_F11);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        EXPECT_EQ(IsFullScreen(), !windowed);
        if (windowed) {
            EXPECT_LT(GameScale(), FitScale(pixels));
            EXPECT_EQ(form_->size(), QSize(640, 480));
        } else {
            EXPECT_EQ(GameScale(), FitScale(pixels)); // 2 on 1280 × 1024
            EXPECT_EQ(form_->frameGeometry(), form_->screen()->geometry());
        }
        EXPECT_EQ(OptionsFrom(TIniFile(Settings().UserSettingsFile)).FullScreen, !windowed);
        Shoot(windowed ? QStringLiteral("window") : QStringLiteral("fullscreen"));
    }
    EXPECT_EQ(switches, 2);
}

// F11 pressed in a dialog switches the game's window; the dialog takes the new scale's size
// and stays over the panel.
TEST_P(Placement, F11InADialogRefitsTheDialog) {
    bool shown = false;
    OnModal<TMsgForm>([&](TMsgForm* window) {
        shown = true;
        QTest::keyClick(window->windowHandle(), Qt::Key_F11);
        QTest::qWait(100);
        EXPECT_EQ(IsFullScreen(), Windowed());
        EXPECT_EQ(window->windowHandle()->handle()->geometry().size(),
                  (QSizeF(window->size()) * GameScale()).toSize());
        ExpectCentredOverPanel(window, QStringLiteral("msgform-switched"));
    });
    form_->ShowMessage(QStringLiteral("Du har allerede tatt de andre avgjørelsene."));
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Mode, Placement, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Window" : "FullScreen";
                         });

} // namespace
