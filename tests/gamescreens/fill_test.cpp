// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a whole screen of the size the program is run with (VALDRASK_XVFB_SCREEN): the
// opening picture, the council, the work division and the market each fill the screen's
// height or width. A picture of each is kept in FILL_SHOTS_DIR, named after the screen.
#include "../support/onmodal.h"
#include "controls/gamescale.h"
#include "controls/windowmode.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/decisionform.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "platform/random.h"
#include "screens/seasoninfoform.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtGui/qpa/qplatformscreen.h>
#include <gtest/gtest.h>

namespace {

QSize ScreenPixels() {
    return QGuiApplication::primaryScreen()->handle()->geometry().size();
}

// The rectangle `widget` covers on the screen, in device pixels.
QRect DeviceRect(const QWidget& widget) {
    const qreal scale = widget.devicePixelRatioF();
    const QPointF topLeft = QPointF(widget.mapToGlobal(QPoint(0, 0))) * scale;
    return QRectF(topLeft, QSizeF(widget.size()) * scale).toAlignedRect();
}

// Keeps a picture of the screen as `what`, and checks that `panel` fills the screen's height
// or its width (within the rounding of its logical size) and lies in the middle.
void ExpectFills(const QWidget& panel, const QString& what) {
    const QSize screen = ScreenPixels();
    const QRect shown = DeviceRect(panel);
    const QString name =
        QStringLiteral("%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(what);
    const QString folder = QStringLiteral(FILL_SHOTS_DIR);
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name +
                                                         QStringLiteral(".png"));
    const int slack = static_cast<int>(std::ceil(GameScale())) + 1;
    const bool height = std::abs(shown.height() - screen.height()) <= slack;
    const bool width = std::abs(shown.width() - screen.width()) <= slack;
    EXPECT_TRUE(height || width) << name.toStdString() << ": " << shown.width() << "x"
                                 << shown.height();
    EXPECT_LE(std::abs(shown.center().x() - screen.width() / 2), slack) << name.toStdString();
    EXPECT_LE(std::abs(shown.center().y() - screen.height() / 2), slack) << name.toStdString();
}

TEST(FillTheScreen, OpeningCouncilWorkAndMarket) {
    QTemporaryDir local;
    Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
    Settings().SoundOff = true;
    Settings().ChieftainName = QStringLiteral("Tora");
    Settings().BookmPath = local.path() + QStringLiteral("/");
    Settings().GamePath = local.path() + QStringLiteral("/");
    RandSeed(852);

    TMainForm form;
    auto* screens = new TGameScreens(form);
    ShowGameWindow(form, true);
    form.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(GameScale(), FitScale(ScreenPixels()));
    QTest::qWait(50);
    ExpectFills(*form.IntroPanel(), QStringLiteral("opening"));

    form.StartNewGame(0);
    form.CouncilBtnClick();
    QTest::qWait(50);
    ExpectFills(*form.MainPanel(), QStringLiteral("council"));
    form.BtnWorkClick();
    QTest::qWait(50);
    ExpectFills(*form.MainPanel(), QStringLiteral("work"));

    bool market = false;
    OnModal<TMarketDlg>([&](TMarketDlg* dialog) {
        OnModal<TMarketForm>([&](TMarketForm* window) {
            market = true;
            QTest::qWait(50);
            ExpectFills(*window->PageControl, QStringLiteral("market"));
            // The page the market covers lets its pictures go meanwhile.
            EXPECT_FALSE(form.PageControl()->isVisible());
        });
        dialog->MarketLB->setCurrentRow(0);
        dialog->OkBtn->click();
    });
    form.BtnTradeClick();
    EXPECT_TRUE(market);
    EXPECT_TRUE(form.PageControl()->isVisible());

    // The season's report lies wholly on the screen, however many things happened.
    bool report = false;
    form.ExecDialog = [&report](QDialog& dialog) {
        if (qobject_cast<TSeasonInfoForm*>(&dialog) != nullptr) {
            report = true;
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            const QRect screen = dialog.screen()->geometry();
            EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
                << dialog.frameGeometry().height() << " high on a screen " << screen.height();
            ExpectFills(*qobject_cast<TMainForm*>(dialog.parentWidget()->window())->MainPanel(),
                        QStringLiteral("report"));
            dialog.hide();
        }
        return static_cast<int>(QDialog::Accepted);
    };
    // The season's tasks: the council heard and three decisions taken.
    form.CouncilBtnClick();
    for (const TCouncilZone& zone : CouncilZones) {
        if (zone.Speaker < 5) {
            QTest::mouseClick(screens->Council(), Qt::LeftButton, {}, zone.FigureRect.center());
        }
    }
    QTimer::singleShot(0, [] {
        auto* decisions = qobject_cast<TDecisionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(decisions, nullptr);
        for (int row = 0; row < 3; ++row) {
            decisions->Row(row).Check->setChecked(true);
        }
        QTest::mouseClick(decisions->OkButton(), Qt::LeftButton);
        QTest::mouseClick(decisions->CloseButton(), Qt::LeftButton);
    });
    form.BtnBeslutClick();
    form.BtnChgSeasonClick();
    EXPECT_TRUE(report);
    SetGameScale(1);
}

} // namespace
