// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting and dragging person tokens with real mouse events on the work division screen.
#include "workfixture.h"

#include "../support/devicepointer.h"
#include "controls/gamescale.h"

#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humancontainerii.h"
#include "work/humandivider.h"
#include "work/workscreen.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class WorkDividerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            AddPerson(*village_, sxMale, static_cast<std::uint8_t>(20 + i));
        }
        AddPerson(*village_, sxFemale, 25);
        AddPerson(*village_, sxFemale, 30);
        AddPerson(*village_, sxMale, 8);
        AddPerson(*village_, sxFemale, 9);
        AddPerson(*village_, sxMale, 60); // old: not on the screen
        screen_.BuildTokens(*village_);
    }

    THuman& Token(int i) { return *screen_.HumanTokens().at(static_cast<std::size_t>(i)); }
    QWidget* Divider() { return screen_.WorkDivider(); }
    QPoint TopLeft(int i) { return {Token(i).BoundsRect.Left, Token(i).BoundsRect.Top}; }
    void DragTo(int i, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Drag(Divider(), CentreOf(Token(i)), to, modifiers);
    }
    std::vector<TCustomCreature*> Selected() { return SelectedOf(*screen_.WorkDivider()); }

    // Somewhere inside each work area, away from its rows' first tokens.
    static constexpr QPoint kLivestock{400, 250};
    static constexpr QPoint kHousehold{400, 420};
    static constexpr QPoint kHunting{200, 250};
    static constexpr QPoint kFarming{200, 420};

    std::unique_ptr<TVillage> village_ = EmptyVillage();
    std::unique_ptr<TImageList> images_ = MakeImages(3);
    TWorkScreen screen_{images_.get()};
};

TEST_F(WorkDividerTest, BuildPutsChildrenAndAdultsInThePool) {
    ASSERT_EQ(screen_.HumanTokens().size(), 8U);
    EXPECT_EQ(screen_.PoolContainer()->Creatures.size(), 7U);
    EXPECT_EQ(Token(7).Divider, nullptr);
    // Men, then women, then children, 20 pixels apart from Left + 5.
    EXPECT_EQ(TopLeft(0), QPoint(193, 8));
    EXPECT_EQ(TopLeft(3), QPoint(193 + 60, 11));
    EXPECT_EQ(TopLeft(6), QPoint(193 + 120, 8));
}

TEST_F(WorkDividerTest, CtrlClickDeselectsAndTheDragMovesOnlyTheRest) {
    // A band over the whole pool selects its seven tokens.
    Drag(Divider(), {560, 70}, {150, 1});
    ASSERT_EQ(Selected().size(), 7U);

    const QPoint start = CentreOf(Token(0));
    const QPoint before0 = TopLeft(0);
    const QPoint before1 = TopLeft(1);
    QTest::mousePress(Divider(), Qt::LeftButton, Qt::ControlModifier, start);
    EXPECT_FALSE(Token(0).Selected());
    EXPECT_EQ(Selected().size(), 6U);
    const QPoint step(-30, 120);
    QTest::mouseMove(Divider(), start + step / 2);
    QTest::mouseMove(Divider(), start + step);
    EXPECT_EQ(TopLeft(0), before0);
    EXPECT_EQ(TopLeft(1), before1 + step);
    QTest::mouseRelease(Divider(), Qt::LeftButton, Qt::ControlModifier, start + step);

    EXPECT_EQ(Token(0).Container(), screen_.PoolContainer());
    EXPECT_EQ(Token(0).Info->WorkKind, wkNone);
    EXPECT_EQ(TopLeft(0), QPoint(193, 8)) << "the pool, a source, is laid out again";
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(Token(i).Container(), screen_.WorkArea(wkHuntingFishing)) << i;
        EXPECT_EQ(Token(i).Info->WorkKind, wkHuntingFishing) << i;
    }
    EXPECT_EQ(TopLeft(1), QPoint(53, 87));
    EXPECT_EQ(TopLeft(3), QPoint(53, 87 + 51));
    EXPECT_EQ(TopLeft(6), QPoint(53 + 16, 87 + 96));
}

TEST_F(WorkDividerTest, PlainClickOnAnUnselectedTokenDeselectsTheOthers) {
    Click(Divider(), CentreOf(Token(0)), Qt::ControlModifier);
    Click(Divider(), CentreOf(Token(3)), Qt::ShiftModifier);
    EXPECT_EQ(Selected().size(), 2U);
    Click(Divider(), CentreOf(Token(5)));
    EXPECT_EQ(Selected(), std::vector<TCustomCreature*>{&Token(5)});
    // A plain click on a selected token keeps it; on empty space clears everything.
    Click(Divider(), CentreOf(Token(5)));
    EXPECT_TRUE(Token(5).Selected());
    Click(Divider(), {10, 470});
    EXPECT_TRUE(Selected().empty());
}

TEST_F(WorkDividerTest, ARectangleSelectsTheSameTokensDrawnEitherWay) {
    const QPoint a(230, 1);
    const QPoint b(280, 75);
    Drag(Divider(), a, b);
    const auto forward = Selected();
    Drag(Divider(), b, a);
    EXPECT_EQ(Selected(), forward);
    EXPECT_EQ(forward.size(), 4U); // the tokens at 213, 233, 253 and 273
    EXPECT_TRUE(screen_.WorkDivider()->RubberBanding());

    // With Ctrl held the band adds to the selection.
    Drag(Divider(), {180, 1}, {200, 75}, Qt::ControlModifier);
    EXPECT_EQ(Selected().size(), 5U);
}

TEST_F(WorkDividerTest, ADropRearrangesTheTargetAndEverySource) {
    DragTo(0, kLivestock);
    DragTo(1, kLivestock);
    DragTo(3, kFarming);
    ASSERT_EQ(TopLeft(1), QPoint(256 + 16, 87));
    // One token from each of three areas: livestock, farming and the pool.
    Click(Divider(), CentreOf(Token(0)));
    Click(Divider(), CentreOf(Token(3)), Qt::ControlModifier);
    Click(Divider(), CentreOf(Token(6)), Qt::ControlModifier);
    DragTo(6, kHousehold);

    for (int i : {0, 3, 6}) {
        EXPECT_EQ(Token(i).Info->WorkKind, wkHousehold) << i;
        EXPECT_EQ(Token(i).Container(), screen_.WorkArea(wkHousehold)) << i;
        EXPECT_FALSE(Token(i).Selected()) << i;
    }
    EXPECT_EQ(TopLeft(0), QPoint(256, 287));
    EXPECT_EQ(TopLeft(3), QPoint(256, 287 + 51));
    EXPECT_EQ(TopLeft(6), QPoint(256, 287 + 96));
    EXPECT_EQ(TopLeft(1), QPoint(256, 87)) << "the livestock row closed up";
    EXPECT_EQ(TopLeft(4), QPoint(193 + 20, 11)) << "the pool closed up";
    EXPECT_TRUE(screen_.WorkArea(wkFarming)->Creatures.empty());
}

TEST_F(WorkDividerTest, DroppingOutsideEveryAreaChangesNothing) {
    DragTo(0, kLivestock);
    DragTo(1, kLivestock);
    const QPoint row = TopLeft(1);

    DragTo(1, {20, 470}); // on the picture, but in no area
    EXPECT_EQ(Token(1).Info->WorkKind, wkLivestock);
    EXPECT_EQ(Token(1).Container(), screen_.WorkArea(wkLivestock));
    EXPECT_EQ(TopLeft(1), row) << "snapped back into its row";

    // Let go beside the control: nothing takes the drop, and the token stays where the mouse
    // left the picture until its area is laid out again.
    const QPoint start = CentreOf(Token(1));
    QTest::mousePress(Divider(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Divider(), start + QPoint(40, 0));
    QTest::mouseMove(Divider(), {700, 200});
    QTest::mouseRelease(Divider(), Qt::LeftButton, Qt::NoModifier, {700, 200});
    EXPECT_EQ(Token(1).Container(), screen_.WorkArea(wkLivestock));
    EXPECT_EQ(TopLeft(1), row + QPoint(40, 0));
    EXPECT_TRUE(screen_.WorkDivider()->Dragged().empty());
}

TEST_F(WorkDividerTest, TokensAreClampedToThePictureAndSnapBack) {
    const QPoint start = CentreOf(Token(0));
    const QPoint corner(Divider()->width() - 1, 300);
    QTest::mousePress(Divider(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Divider(), {5, 5});
    EXPECT_EQ(TopLeft(0), QPoint(0, 0));
    QTest::mouseMove(Divider(), corner);
    EXPECT_EQ(Token(0).BoundsRect.Right, Divider()->width());
    QTest::mouseRelease(Divider(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_EQ(TopLeft(0), QPoint(193, 8)) << "dropped in no area: back into the pool";
}

// The same drags with the game drawn at the scales of common screens and the pointer in device
// pixels: the band and the token follow the logical pixel under the pointer, also on a
// pixel's last device pixel, where rounding would pick the neighbour.
class ScaledWorkDivider : public ::testing::TestWithParam<qreal> {
  protected:
    struct TScale {
        explicit TScale(qreal scale) { SetGameScale(scale); }
        ~TScale() { SetGameScale(1); }
    };

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            AddPerson(*village_, sxMale, static_cast<std::uint8_t>(20 + i));
        }
        AddPerson(*village_, sxFemale, 25);
        AddPerson(*village_, sxFemale, 30);
        screen_.BuildTokens(*village_);
        screen_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen_));
    }

    THuman& Token(int i) { return *screen_.HumanTokens().at(static_cast<std::size_t>(i)); }

    TScale scale_{GetParam()};
    std::unique_ptr<TVillage> village_ = EmptyVillage();
    std::unique_ptr<TImageList> images_ = MakeImages(3);
    TWorkScreen screen_{images_.get()};
};

TEST_P(ScaledWorkDivider, TheBandAndTheTokenFollowThePixelUnderThePointer) {
    TDevicePointer pointer(screen_.WorkDivider(), GetParam());
    // The band starts on token 1's last column and ends on token 3's first, which the band's
    // open right edge leaves out: tokens 1 and 2 only.
    const QPoint start(Token(1).BoundsRect.Right - 1, 1);
    const QPoint end(Token(3).BoundsRect.Left, 75);
    pointer.Drag(pointer.Last(start), pointer.Last(end));
    std::vector<TCustomCreature*> expected{&Token(1), &Token(2)};
    EXPECT_EQ(SelectedOf(*screen_.WorkDivider()), expected);

    const QPoint grip = CentreOf(Token(0));
    const QPoint before(Token(0).BoundsRect.Left, Token(0).BoundsRect.Top);
    const QPoint step(150, 200);
    pointer.Move(pointer.Last(grip));
    pointer.Press(pointer.Last(grip));
    pointer.Move(pointer.First(grip + step / 2));
    pointer.Move(pointer.First(grip + step));
    EXPECT_EQ(QPoint(Token(0).BoundsRect.Left, Token(0).BoundsRect.Top), before + step);
    pointer.Release(pointer.First(grip + step));
    EXPECT_EQ(Token(0).Container(), screen_.WorkArea(wkLivestock));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWorkDivider, ::testing::Values(1.0, 1.5, 2.25, 3.0));

} // namespace
