// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks at the scales the game is drawn at on common screens: the pointer arrives in device
// pixels and must land on what is drawn under it, also on the last device pixel of a zone's
// edge, where rounding to the nearest logical pixel would pick the neighbour.
#include "../support/devicepointer.h"
#include "controls/gamescale.h"
#include "controls/zoneimage.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "mainwindow/villagezones.h"
#include "screens/introform.h"
#include "settings/settings.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The zones of a picture's pixels, read once.
struct TZoneGrid {
    explicit TZoneGrid(const TZoneImage& image) : width(image.width()), height(image.height()) {
        zones.reserve(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                zones.push_back(image.ZoneAt(x, y));
            }
        }
    }
    int At(int x, int y) const { return zones[static_cast<std::size_t>(y * width + x)]; }

    int width;
    int height;
    std::vector<int> zones;
};

// A pixel of `zone` whose neighbour one step along `step` is a zone that `differs` from it,
// nearest the middle of the zone's pixels; none when the zone has no such edge.
std::optional<QPoint> EdgePixel(const TZoneGrid& grid, int zone, QPoint step,
                                const std::function<bool(int)>& differs) {
    std::vector<QPoint> edge;
    QPoint sum;
    int count = 0;
    for (int y = 0; y + step.y() < grid.height; ++y) {
        for (int x = 0; x + step.x() < grid.width; ++x) {
            if (grid.At(x, y) != zone) {
                continue;
            }
            sum += QPoint(x, y);
            ++count;
            if (differs(grid.At(x + step.x(), y + step.y()))) {
                edge.emplace_back(x, y);
            }
        }
    }
    if (edge.empty()) {
        return std::nullopt;
    }
    const QPoint middle = sum / count;
    return *std::min_element(edge.begin(), edge.end(), [middle](QPoint a, QPoint b) {
        return (a - middle).manhattanLength() < (b - middle).manhattanLength();
    });
}

bool SameClick(const TZoneClick& a, const TZoneClick& b) {
    return a.Kind == b.Kind && a.Page == b.Page;
}

class Scaled : public ::testing::TestWithParam<qreal> {
  protected:
    void SetUp() override {
        SetGameScale(GetParam());
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = true;
    }
    void TearDown() override { SetGameScale(1); }

    qreal Scale() const { return GetParam(); }
};

// Every zone of the village and of the longhouse, clicked on the last device pixel before its
// right and its lower edge, opens its own page (the door leads indoors).
TEST_P(Scaled, EveryVillageZoneIsHitAtItsEdges) {
    TMainForm form;
    form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    struct TBrowsingScreens : TNullGameScreens {
        QStringList Opened;
        void ShowBrowserPage(const QString& page) override { Opened.append(page); }
    } screens;
    form.SetScreens(&screens);
    const auto back = qScopeGuard([&form] { form.SetScreens(nullptr); });
    form.resize(kPanelSize);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.StartNewGame(0);
    TZoneImage* picture = form.VillageImage();
    TDevicePointer pointer(picture, Scale());

    for (const bool indoors : {false, true}) {
        if (indoors) {
            const auto door =
                EdgePixel(TZoneGrid(*picture), 80, {1, 0}, [](int z) { return z != 80; });
            ASSERT_TRUE(door);
            pointer.Click(pointer.Last(*door));
            ASSERT_TRUE(form.Game().Indoors);
        }
        const TZoneGrid grid(*picture);
        int checked = 0;
        for (int zone = 1; zone < 256; ++zone) {
            const TZoneClick click = VillageZoneClick(indoors, zone);
            if (click.Kind != TZoneClick::zcPage) {
                continue;
            }
            const auto differs = [indoors, &click](int other) {
                return !SameClick(VillageZoneClick(indoors, other), click);
            };
            for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
                const auto pixel = EdgePixel(grid, zone, step, differs);
                if (!pixel) {
                    continue;
                }
                const qsizetype before = screens.Opened.size();
                pointer.Click(step.x() != 0
                                  ? QPoint(pointer.Last(*pixel).x(), pointer.First(*pixel).y())
                                  : QPoint(pointer.First(*pixel).x(), pointer.Last(*pixel).y()));
                ASSERT_EQ(screens.Opened.size(), before + 1)
                    << "zone " << zone << " at " << pixel->x() << "," << pixel->y() << " step "
                    << step.x() << "," << step.y() << " neighbour "
                    << grid.At(pixel->x() + step.x(), pixel->y() + step.y());
                EXPECT_EQ(screens.Opened.last(), Settings().HtmlPath + click.Page)
                    << "zone " << zone;
                ++checked;
            }
        }
        EXPECT_GE(checked, indoors ? 8 : 20);
    }
}

// Each country of the map is chosen by a click on its last pixel before the sea or another
// land.
TEST_P(Scaled, EachCountryOfTheMapIsHitAtItsEdge) {
    const struct {
        int zone;
        int country;
    } countries[] = {{97, 0}, {50, 1}, {128, 2}};
    for (const auto& c : countries) {
        TIntroForm intro;
        intro.Prepare();
        intro.NameEdit->setText(QStringLiteral("Ragnhild"));
        intro.NameOk();
        intro.FaceSB->setValue(3);
        intro.FaceOk();
        intro.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&intro));
        const auto pixel = EdgePixel(TZoneGrid(*intro.Image2), c.zone, {1, 0},
                                     [&c](int z) { return z != c.zone; });
        ASSERT_TRUE(pixel) << "zone " << c.zone;
        TDevicePointer pointer(intro.Image2, Scale());
        pointer.Click(pointer.Last(*pixel));
        EXPECT_EQ(intro.result(), QDialog::Accepted) << "zone " << c.zone;
        EXPECT_EQ(intro.Country(), c.country) << "zone " << c.zone;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, Scaled, ::testing::Values(1.0, 1.5, 2.25, 3.0),
                         [](const ::testing::TestParamInfo<qreal>& param) {
                             return "x" + std::to_string(static_cast<int>(param.param * 100));
                         });

} // namespace
