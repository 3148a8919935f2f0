// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the areas and pens, head counts, clamping and the animal pictures.
#include "workfixture.h"

#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/customdivider.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humancontainerii.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Group sizes handed to Fill.
struct TPeople {
    int men = 0;
    int women = 0;
    int children = 0;
};

class ContainerTest : public ::testing::Test {
  protected:
    // Fills `area` with tokens for men, women and children, in that order.
    void Fill(THumanContainer& area, TPeople people) {
        // Age 20 puts a token in an adult row and age 10 in the children's row. Passing &area puts
        // each new token in that container.
        auto add = [&](std::uint8_t sex, std::uint8_t age, int n) {
            for (int i = 0; i < n; ++i) {
                tokens_.push_back(std::make_unique<THuman>(
                    nullptr, 0, 0, AddPerson(*village_, sex, age), images_.get(), &area));
            }
        };
        add(sxMale, 20, people.men);
        add(sxFemale, 20, people.women);
        add(sxFemale, 10, people.children);
    }
    THuman& Token(std::size_t i) { return *tokens_.at(i); }

    std::unique_ptr<TVillage> village_ = EmptyVillage();
    std::unique_ptr<TImageList> images_ = MakeImages(3);
    std::vector<std::unique_ptr<THuman>> tokens_;
};

// Each head-count label sits 32 px right of its row's last token, at y 34, 82 or 120 for men,
// women and children. Empty rows get no label. The step drops below 16 only when a row would
// overflow the width, for example to 6 for thirty men in 193 px.
TEST_F(ContainerTest, WorkAreaStepAndHeadCounts) {
    struct Case {
        int width;
        TPeople people;
        int step;
        std::vector<QPoint> labels; // relative to the area's top-left
        std::vector<QString> texts;
    };
    const std::vector<Case> cases = {
        {193, {}, 16, {}, {}},
        {193, {30, 0, 0}, 6, {{29 * 6 + 32, 34}}, {"30"}},
        {194, {2, 3, 1}, 16, {{16 + 32, 34}, {2 * 16 + 32, 82}, {32, 120}}, {"2", "3", "1"}},
        {100, {0, 0, 7}, 14, {{6 * 14 + 32, 120}}, {"7"}},
    };
    for (const Case& c : cases) {
        THumanContainer area(nullptr, {50, 80, 50 + c.width, 280}, wkFarming);
        Fill(area, c.people);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(area.Step(), c.step);
        const auto labels = area.HeadCountLabels();
        ASSERT_EQ(labels.size(), c.labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].Position, QPoint(50, 80) + c.labels[i]);
            EXPECT_EQ(labels[i].Text, c.texts[i]);
        }
    }
}

// Arrange clears the selection and stacks the rows: men at the top, women 51 px lower and children
// 96 px lower, with tokens 16 px apart. The 50-year-old is in no row and keeps his position.
TEST_F(ContainerTest, WorkAreaRowsAndGrowingUp) {
    THumanContainer area(nullptr, {53, 87, 246, 286}, wkHuntingFishing);
    Fill(area, {2, 1, 2});
    tokens_.push_back(std::make_unique<THuman>(nullptr, 7, 7, AddPerson(*village_, sxMale, 50),
                                               images_.get(), &area));
    Token(0).SetSelected(true);
    area.Arrange();

    EXPECT_FALSE(Token(0).Selected());
    EXPECT_EQ(Token(0).BoundsRect.Left, 53);
    EXPECT_EQ(Token(1).BoundsRect, (TRect{53 + 16, 87, 53 + 16 + 24, 87 + 24}));
    EXPECT_EQ(Token(2).BoundsRect.Top, 87 + 48 + 3);
    EXPECT_EQ(Token(4).BoundsRect.Left, 53 + 16);
    EXPECT_EQ(Token(4).BoundsRect.Top, 87 + 96);
    EXPECT_EQ(Token(5).BoundsRect.Left, 7) << "the old are in no row and stay put";

    // The second child (a girl) comes of age: she joins the women's row at the next layout
    // and shows the woman's picture when drawn.
    Token(4).Info->Age = 16;
    // After the age change, the girl is placed second in the women's row behind the existing
    // woman, and drawing her shows picture 1.
    area.Arrange();
    EXPECT_EQ(Token(4).BoundsRect.Left, 53 + 16);
    EXPECT_EQ(Token(4).BoundsRect.Top, 87 + 51);
    QPixmap canvas(300, 300);
    QPainter painter(&canvas);
    Token(4).Draw(painter);
    EXPECT_EQ(Token(4).ImageIndex, 1);
}

// The pool lays all groups out in one row (men, women, then children) at a step capped at 20 px.
// Women sit 3 px lower than the others.
TEST_F(ContainerTest, PoolPutsMenWomenThenChildrenInOneRow) {
    THumanContainerII pool(nullptr, {188, 4, 543, 64}, wkNone);
    // Entered mixed; laid out by group.
    Fill(pool, {0, 0, 1});
    Fill(pool, {2, 2, 0});
    pool.Arrange();
    // 5 persons in 355 - 32 pixels: step 20 (the cap).
    const int x0 = 193;
    EXPECT_EQ(Token(1).BoundsRect.Left, x0);
    EXPECT_EQ(Token(2).BoundsRect.Left, x0 + 20);
    EXPECT_EQ(Token(3).BoundsRect.Left, x0 + 40);
    EXPECT_EQ(Token(3).BoundsRect.Top, 4 + 4 + 3);
    EXPECT_EQ(Token(4).BoundsRect.Left, x0 + 60);
    EXPECT_EQ(Token(0).BoundsRect.Left, x0 + 80);
    EXPECT_EQ(Token(0).BoundsRect.Top, 8);
}

// Cows fill rows of twelve, 29 px apart and starting 5 px in, and the thirteenth cow begins a row
// 13 px lower. Pigs start 40 px down and hens 120 px down. A 48th cow would land in row 4, at 52,
// past the pigs' start.
TEST(CreatureContainerTest, KindsFillRowsOfTwelveFromFixedBases) {
    auto images = MakeImages(8);
    TCreatureContainer pen(nullptr, {53, 43, 449, 222}, true, false);
    std::vector<std::unique_ptr<TCreature>> cows;
    for (int i = 0; i < 13; ++i) {
        cows.push_back(std::make_unique<TCreature>(nullptr, 0, 0, akCow, images.get(), &pen));
    }
    TCreature hen(nullptr, 0, 0, akHen, images.get(), &pen);
    TCreature pig(nullptr, 0, 0, akPig, images.get(), &pen);
    pen.Arrange();
    EXPECT_EQ(cows[11]->BoundsRect.Left, 53 + 11 * 29 + 5);
    EXPECT_EQ(cows[12]->BoundsRect.Left, 53 + 5);
    EXPECT_EQ(cows[12]->BoundsRect.Top, 43 + 13);
    EXPECT_EQ(hen.BoundsRect.Top, 43 + 120);
    EXPECT_EQ(pig.BoundsRect.Top, 43 + 40);
    EXPECT_EQ(TCreatureContainer::PlaceOf(akCow, 48).y(), 52) << "a big herd runs into pigs";

    // With false as the third argument, Arrange leaves the sheep at x 70.
    TCreatureContainer dropPen(nullptr, {53, 240, 449, 413}, false, true);
    TCreature sheep(nullptr, 70, 300, akSheep, images.get(), &dropPen);
    dropPen.Arrange();
    EXPECT_EQ(sheep.BoundsRect.Left, 70) << "a pen without AutoArrange leaves tokens be";
}

// Moving an animal into a pen built with true as its last argument marks it slaughtered, switches
// its picture to its kind + 4, clears its selection and takes it off the live container's list.
TEST(CreatureTest, EnteringTheSlaughterPenMarksAndDeselects) {
    auto images = MakeImages(8);
    TCreatureContainer live(nullptr, {0, 0, 100, 100}, true, false);
    TCreatureContainer pen(nullptr, {0, 100, 100, 200}, false, true);
    struct Case {
        std::uint8_t kind;
        int marked;
    };
    for (const Case c : {Case{akCow, 4}, Case{akPig, 5}, Case{akSheep, 6}, Case{akHen, 7}}) {
        TCreature animal(nullptr, 0, 0, c.kind, images.get(), &live);
        EXPECT_EQ(animal.ImageIndex, c.kind);
        animal.SetSelected(true);
        animal.SetContainer(&pen);
        EXPECT_EQ(animal.Slaughtered(), 1);
        EXPECT_EQ(animal.ImageIndex, c.marked);
        EXPECT_FALSE(animal.Selected());
        EXPECT_TRUE(live.Creatures.empty());
        ASSERT_EQ(pen.Creatures.size(), 1U);
        // Detaching empties the pen again, so the next round's check for exactly one animal holds.
        animal.SetContainer(nullptr);
    }
}

// In a 200 × 100 divider a 24 px token is clamped to 0..176 across and 0..76 down, each axis on
// its own, and its size stays 24.
TEST(CreatureTest, MovesAreClampedIntoTheDivider) {
    auto images = MakeImages(1);
    QPixmap background(200, 100);
    TCustomDivider divider(nullptr, &background);
    TCustomCreature token(nullptr, 0, 0, images.get(), nullptr);
    divider.AddCreature(&token);
    const std::vector<std::pair<QPoint, QPoint>> cases = {
        {{-5, -7}, {0, 0}},
        {{190, 90}, {176, 76}},
        {{-30, 95}, {0, 76}},
        {{100, 50}, {100, 50}},
    };
    for (const auto& [to, expected] : cases) {
        token.MoveTo(to);
        EXPECT_EQ(QPoint(token.BoundsRect.Left, token.BoundsRect.Top), expected);
        EXPECT_EQ(token.BoundsRect.Width(), 24);
    }
    divider.RemoveCreature(&token);
}

} // namespace
