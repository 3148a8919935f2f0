// SPDX-License-Identifier: GPL-3.0-or-later
// Marking animals with real mouse events, and slaughtering the marked ones.
#include "workfixture.h"

#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/creaturedivider.h"
#include "work/slaughterscreen.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test a village with 3, 2, 0 and 4 animals of the four kinds and a slaughter screen
// whose tokens were built from it. Members initialise in declaration order, so the village and
// pictures exist before the screen that takes the pictures.
class SlaughterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        village_->Animals = {3, 2, 0, 4};
        screen_.BuildTokens(*village_);
    }

    // Token i of a kind in the screen's list order; at() throws if i is past the end.
    TCreature& Animal(int kind, int i) {
        return *screen_.AnimalTokens(kind).at(static_cast<std::size_t>(i));
    }
    QWidget* Divider() { return screen_.SlaughterDivider(); }
    // Tests compare this corner rather than the centre because row and column places are given as
    // exact top-left points.
    QPoint TopLeft(const TCreature& c) { return {c.BoundsRect.Left, c.BoundsRect.Top}; }

    std::unique_ptr<TVillage> village_ = EmptyVillage();
    std::unique_ptr<TImageList> images_ = MakeImages(8);
    TSlaughterScreen screen_{images_.get()};
};

// The nine tokens sit in rows 40 pixels apart by kind and columns 29 apart from (58, 43); a kind
// with no animals keeps its empty row, so the fourth kind's tokens start at y = 163.
TEST_F(SlaughterTest, TokensLieInRowsByKind) {
    EXPECT_EQ(screen_.SlaughterDivider()->Creatures().size(), 9U);
    EXPECT_EQ(TopLeft(Animal(akCow, 2)), QPoint(53 + 5 + 2 * 29, 43));
    EXPECT_EQ(TopLeft(Animal(akPig, 0)), QPoint(53 + 5, 43 + 40));
    EXPECT_EQ(TopLeft(Animal(akHen, 3)), QPoint(53 + 5 + 3 * 29, 43 + 120));
}

TEST_F(SlaughterTest, AMarkedAnimalCannotBeClickedDraggedOrCaught) {
    TCreature& cow = Animal(akCow, 0);
    const QPoint from = CentreOf(cow);
    const QPoint drop(60, 300);
    Drag(Divider(), from, drop);
    // Dropped in the slaughter pen, the cow is marked once, drawn with picture 4, moved into the
    // pen's container and deselected.
    EXPECT_EQ(cow.Slaughtered(), 1);
    EXPECT_EQ(cow.ImageIndex, 4);
    EXPECT_EQ(cow.Container(), screen_.SlaughterPenContainer());
    EXPECT_FALSE(cow.Selected());
    const QPoint marked = TopLeft(cow);
    // The drop leaves the cow where the mouse let go: starting from (58, 43) it is shifted by
    // exactly drop minus from.
    EXPECT_EQ(marked, QPoint(58, 43) + (drop - from)) << "the slaughter pen does not arrange";

    Click(Divider(), CentreOf(cow));
    EXPECT_FALSE(cow.Selected());
    // A drag that starts on a marked token neither moves it nor starts a band, as the next three
    // checks show.
    Drag(Divider(), CentreOf(cow), {150, 100});
    EXPECT_EQ(TopLeft(cow), marked);
    EXPECT_EQ(cow.Container(), screen_.SlaughterPenContainer());
    EXPECT_FALSE(screen_.SlaughterDivider()->RubberBanding()) << "no band started either";

    // A band over the marked cow and the first column of living animals (the cows have
    // closed up since the first one left).
    Drag(Divider(), {40, 330}, {70, 50});
    // The band selects the living tokens it touches but never the marked cow inside it.
    EXPECT_FALSE(cow.Selected());
    EXPECT_TRUE(Animal(akCow, 1).Selected());
    EXPECT_TRUE(Animal(akHen, 0).Selected());
    EXPECT_FALSE(Animal(akCow, 2).Selected());
}

// Drags the second of two pigs to four heights at x = 300 and checks that only a drop at y 240 or
// below marks it. A drop in the live pen or the gap from 222 to 239 puts it back at its row place
// in the live pen.
TEST(SlaughterDropTest, TheDropPointDecidesThePen) {
    struct Case {
        int y;
        bool marked;
    };
    // The live pen ends just above 222, the slaughter pen begins at 240.
    for (const Case c : {Case{221, false}, Case{222, false}, Case{239, false}, Case{240, true}}) {
        SCOPED_TRACE(c.y);
        // Each case builds its own village and screen so that no earlier drop has moved or marked
        // the pig.
        auto village = EmptyVillage();
        village->Animals = {0, 2, 0, 0};
        auto images = MakeImages(8);
        TSlaughterScreen screen(images.get());
        screen.BuildTokens(*village);
        TCreature& pig = *screen.AnimalTokens(akPig).at(1);
        const QPoint row(pig.BoundsRect.Left, pig.BoundsRect.Top);
        Drag(screen.SlaughterDivider(), CentreOf(pig), {300, c.y});
        EXPECT_EQ(pig.Slaughtered(), c.marked ? 1 : 0);
        EXPECT_EQ(pig.Container() == screen.SlaughterPenContainer(), c.marked);
        if (!c.marked) {
            EXPECT_EQ(QPoint(pig.BoundsRect.Left, pig.BoundsRect.Top), row);
            EXPECT_EQ(pig.Container(), screen.LivePen());
        }
    }
}

// With nothing marked, SlaughterMarked changes neither counts nor food. After one cow and two hens
// are marked it takes them off the village counts and adds food, and RemoveSlaughteredTokens then
// drops their tokens from every list.
TEST_F(SlaughterTest, MarkedAnimalsAreSlaughteredAndTheirTokensGo) {
    const long double food = village_->Food;
    screen_.SlaughterMarked(*village_);
    EXPECT_EQ(village_->Animals, (TAnimalCounts{3, 2, 0, 4})) << "nothing marked: four zeros";
    EXPECT_EQ(village_->Food, food);

    Click(Divider(), CentreOf(Animal(akCow, 1)));
    // Ctrl-clicks add to the selection, so three tokens are selected when the drag starts.
    Click(Divider(), CentreOf(Animal(akHen, 0)), Qt::ControlModifier);
    Click(Divider(), CentreOf(Animal(akHen, 3)), Qt::ControlModifier);
    // Dragging one selected token into the pen takes all three with it, which the counts {2, 2, 0,
    // 2} below confirm.
    Drag(Divider(), CentreOf(Animal(akHen, 3)), {300, 330});
    // Hen 1 now; it must be first once hens 0 and 3 are gone.
    TCreature* survivor = &Animal(akHen, 1);

    screen_.SlaughterMarked(*village_);
    EXPECT_EQ(village_->Animals, (TAnimalCounts{2, 2, 0, 2}));
    EXPECT_GT(village_->Food, food);
    screen_.RemoveSlaughteredTokens();
    for (int kind = 0; kind < kAnimalKindCount; ++kind) {
        EXPECT_EQ(screen_.AnimalTokens(kind).size(), village_->Animals.at(kind)) << kind;
    }
    EXPECT_EQ(screen_.SlaughterDivider()->Creatures().size(), 6U);
    EXPECT_TRUE(screen_.SlaughterPenContainer()->Creatures.empty());
    EXPECT_EQ(&Animal(akHen, 0), survivor);
}

// Deaths take tokens from the front of a kind's list. Of three cows, two deaths leave the one that
// was last, and of four hens, three deaths leave the fourth; the remaining 1 cow, 2 pigs and 1 hen
// stay in the live pen.
TEST_F(SlaughterTest, DeadAnimalsTakeTheOldestTokensOfTheirKindOffEveryList) {
    TCreature* youngestCow = &Animal(akCow, 2);
    TCreature* youngestHen = &Animal(akHen, 3);
    screen_.AnimalsDied({2, 0, 0, 3});
    ASSERT_EQ(screen_.AnimalTokens(akCow).size(), 1U);
    EXPECT_EQ(&Animal(akCow, 0), youngestCow);
    ASSERT_EQ(screen_.AnimalTokens(akHen).size(), 1U);
    EXPECT_EQ(&Animal(akHen, 0), youngestHen);
    EXPECT_EQ(screen_.SlaughterDivider()->Creatures().size(), 4U);
    EXPECT_EQ(screen_.LivePen()->Creatures.size(), 4U);
    for (TCustomCreature* c : screen_.SlaughterDivider()->Creatures()) {
        EXPECT_EQ(c->Container(), screen_.LivePen());
    }
    // More than a kind holds takes them all.
    screen_.AnimalsDied({5, 5, 5, 5});
    EXPECT_TRUE(screen_.SlaughterDivider()->Creatures().empty());
    EXPECT_TRUE(screen_.LivePen()->Creatures.empty());
}

} // namespace
