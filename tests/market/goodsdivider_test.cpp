// SPDX-License-Identifier: GPL-3.0-or-later
// The trading table: how containers arrange their icons, the red dots of missing needs,
// and selecting and dragging icons with the mouse.
#include "../support/devicepointer.h"
#include "controls/gamescale.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/separatedgoodscontainer.h"
#include "testpictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The window's layout: the counterpart's box, the player's box and the table between.
struct TTable {
    std::unique_ptr<TImageList> pictures = GoodsPictures();
    QImage background{640, 480, QImage::Format_RGB32};
    TGoodsDivider divider{nullptr, &background};
    TGoodsContainer partnerBox{QRect(16, 30, 197, 189), 1};
    TGoodsContainer playerBox{QRect(16, 227, 197, 167), 2};
    TSeparatedGoodsContainer table{QRect(215, 267, 338, 145), -1, 1, 2};
    std::vector<std::unique_ptr<TGoodsIcon>> icons;

    TTable() {
        background.fill(Qt::darkGray);
        table.MarginY = 30;
        divider.AddContainer(&partnerBox);
        divider.AddContainer(&playerBox);
        divider.AddContainer(&table);
    }

    TGoodsIcon* Add(TGoodsKind kind, int owner, TGoodsContainer& container, int count = 1) {
        TGoodsIcon* last = nullptr;
        for (int i = 0; i < count; ++i) {
            icons.push_back(
                std::make_unique<TGoodsIcon>(kind, QPoint(0, 0), owner, pictures.get()));
            last = icons.back().get();
            divider.AddIcon(last);
            container.Items.append(last);
            last->Container = &container;
        }
        container.Arrange();
        return last;
    }

    static QPoint Centre(const TGoodsIcon* icon) { return icon->BoundsRect.center(); }
};

} // namespace

TEST(GoodsContainer, ArrangesOneRowPerKindAndPilesUpAtTheRightEdge) {
    TTable t;
    t.Add(gkFurs, 1, t.partnerBox, 30);
    t.Add(gkSilver, 1, t.partnerBox, 2);
    const QList<TGoodsIcon*>& items = t.partnerBox.Items;
    // 24 pixels apart from the margin, until the right edge (213 - 20) stops them.
    EXPECT_EQ(items[0]->BoundsRect.topLeft(), QPoint(18, 32 + 2 * 27));
    EXPECT_EQ(items[7]->BoundsRect.left(), 18 + 7 * 24);
    for (int i = 8; i < 30; ++i) {
        EXPECT_EQ(items[i]->BoundsRect.left(), 193) << i;
    }
    EXPECT_EQ(items[31]->BoundsRect.topLeft(), QPoint(42, 32));
}

TEST(SeparatedGoodsContainer, RowsAreCentredAndCloserWhenFull) {
    const struct {
        int count;
        int step;
        int start;
    } cases[] = {{10, 24, 49}, {15, 22, 4}, {1, 24, 157}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        TTable t;
        t.Add(gkWeapons, 2, t.table, c.count - 1);
        t.Add(gkAmber, 2, t.table); // added last, arranged first: kinds are sorted
        TGoodsIcon* partners = t.Add(gkIron, 1, t.table);
        EXPECT_EQ(partners->BoundsRect.topLeft(), QPoint(215 + 157, 267 + 30));
        const QList<TGoodsIcon*>& items = t.table.Items;
        EXPECT_EQ(items[c.count - 1]->BoundsRect.topLeft(), QPoint(215 + c.start, 412 - 23));
        for (int i = 0; i + 1 < c.count; ++i) {
            EXPECT_EQ(items[i]->BoundsRect.left(), 215 + c.start + c.step * (i + 1)) << i;
        }
    }
}

TEST(GoodsContainer, RedDotsForMissingNeeds) {
    TTable t;
    t.partnerBox.Demand = {0, 0, 3, 0, 0, 1};
    TGoodsIcon* fur = t.Add(gkFurs, 1, t.partnerBox);
    const int x0 = 16 + 2;
    const int y0 = 30 + 2;
    EXPECT_EQ(t.partnerBox.DemandDots(), (QList<QRect>{QRect(x0 + 24 + 9, y0 + 54 + 10, 6, 6),
                                                       QRect(x0 + 48 + 9, y0 + 54 + 10, 6, 6),
                                                       QRect(x0 + 9, y0 + 135 + 10, 6, 6)}));
    // An icon being dragged no longer counts: its dot shows too.
    fur->Dragging = true;
    EXPECT_EQ(t.partnerBox.DemandDots().size(), 4);
}

TEST(GoodsDivider, DropsOnlyIntoOwnBoxOrTheTable) {
    TTable t;
    TGoodsIcon* mine = t.Add(gkFurs, 2, t.playerBox);
    const QRect before = mine->BoundsRect;

    DragMouse(&t.divider, TTable::Centre(mine), QPoint(100, 100)); // the counterpart's box
    EXPECT_EQ(mine->BoundsRect, before);
    EXPECT_EQ(mine->Container, &t.playerBox);
    EXPECT_FALSE(mine->Dragging);
    EXPECT_TRUE(t.divider.Dragged.isEmpty());

    DragMouse(&t.divider, TTable::Centre(mine), QPoint(600, 20)); // outside every container
    EXPECT_EQ(mine->BoundsRect, before);

    DragMouse(&t.divider, TTable::Centre(mine), QPoint(300, 300)); // the table
    EXPECT_EQ(mine->Container, &t.table);
    EXPECT_TRUE(t.playerBox.Items.isEmpty());
    EXPECT_EQ(mine->BoundsRect.topLeft(), QPoint(215 + 157, 412 - 23));
}

TEST(GoodsDivider, SelectsWithTheRubberBandAndDragsTheSelection) {
    TTable t;
    t.Add(gkSilver, 1, t.partnerBox, 4);
    TGoodsIcon* amber = t.Add(gkAmber, 1, t.partnerBox);

    // A band over the first three silver icons selects them only.
    DragMouse(&t.divider, QPoint(17, 31), QPoint(17 + 24 * 2 + 5, 40));
    const QList<TGoodsIcon*>& items = t.partnerBox.Items;
    EXPECT_TRUE(items[0]->Selected && items[1]->Selected && items[2]->Selected);
    EXPECT_FALSE(items[3]->Selected || amber->Selected);
    EXPECT_FALSE(t.divider.RubberBanding);

    // Shift-clicking a selected icon takes it out of the selection and out of the drag.
    SendMouse(&t.divider, QEvent::MouseButtonPress, TTable::Centre(items[2]), Qt::LeftButton,
              Qt::ShiftModifier);
    SendMouse(&t.divider, QEvent::MouseButtonRelease, TTable::Centre(items[2]), Qt::NoButton,
              Qt::ShiftModifier);
    EXPECT_FALSE(items[2]->Selected);

    TGoodsIcon* first = items[0];
    TGoodsIcon* second = items[1];
    TGoodsIcon* third = items[2];
    DragMouse(&t.divider, TTable::Centre(first), QPoint(300, 280));
    EXPECT_EQ(first->Container, &t.table);
    EXPECT_EQ(second->Container, &t.table);
    EXPECT_EQ(third->Container, &t.partnerBox);
    EXPECT_EQ(t.table.Items.size(), 2);
}

TEST(GoodsDivider, IconsStayInsideTheDividerAndRemovalLeavesTheContainer) {
    TTable t;
    TGoodsIcon* icon = t.Add(gkJewellery, 1, t.partnerBox);
    icon->MoveTo(QPoint(-50, 470));
    EXPECT_EQ(icon->BoundsRect.topLeft(), QPoint(0, 480 - 23));
    icon->MoveTo(QPoint(700, -3));
    EXPECT_EQ(icon->BoundsRect.topLeft(), QPoint(640 - 20, 0));
    EXPECT_EQ(t.divider.IconAt(QPoint(625, 5)), icon);

    t.divider.RemoveIcon(icon);
    EXPECT_EQ(icon->Divider, nullptr);
    EXPECT_EQ(icon->Container, nullptr);
    EXPECT_TRUE(t.partnerBox.Items.isEmpty());
    EXPECT_EQ(t.divider.IconAt(QPoint(625, 5)), nullptr);
}

// The band and a dragged icon at the scales of common screens, with the pointer in device
// pixels: both follow the logical pixel under the pointer, also on a pixel's last device
// pixel, where rounding would pick the neighbour.
class ScaledGoodsDivider : public ::testing::TestWithParam<qreal> {
  protected:
    struct TScale {
        explicit TScale(qreal scale) { SetGameScale(scale); }
        ~TScale() { SetGameScale(1); }
    };
    TScale scale_{GetParam()};
    TTable t;
};

TEST_P(ScaledGoodsDivider, TheBandAndTheIconFollowThePixelUnderThePointer) {
    t.Add(gkSilver, 1, t.partnerBox, 4);
    t.divider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.divider));
    TDevicePointer pointer(&t.divider, GetParam());
    const QList<TGoodsIcon*>& items = t.partnerBox.Items;
    // From the last column of the second icon (above the icons, where a band starts) to the
    // last column the band may reach without touching the fourth: it takes in one column
    // beyond the pointer.
    const QPoint start(items[1]->BoundsRect.right(), items[1]->BoundsRect.top() - 1);
    const QPoint end(items[3]->BoundsRect.left() - 2, items[1]->BoundsRect.bottom());
    pointer.Drag(pointer.Last(start), pointer.Last(end));
    EXPECT_FALSE(items[0]->Selected);
    EXPECT_TRUE(items[1]->Selected && items[2]->Selected);
    EXPECT_FALSE(items[3]->Selected);

    TGoodsIcon* first = items[0];
    const QPoint grip = TTable::Centre(first);
    const QPoint before = first->BoundsRect.topLeft();
    const QPoint step(250, 240);
    pointer.Move(pointer.Last(grip));
    pointer.Press(pointer.Last(grip));
    pointer.Move(pointer.First(grip + step / 2));
    pointer.Move(pointer.First(grip + step));
    EXPECT_EQ(first->BoundsRect.topLeft(), before + step);
    pointer.Release(pointer.First(grip + step));
    EXPECT_EQ(first->Container, &t.table);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledGoodsDivider, ::testing::Values(1.0, 1.5, 2.25, 3.0));
