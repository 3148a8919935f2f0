// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/advicegenerator.h"
#include "fixture.h"
#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

// Flattens each node to "category:text|sound" so a whole group compares as one list; a node
// without a sound ends in a bare bar.
QStringList Texts(const TAdviceGroup& group) {
    QStringList texts;
    for (const auto& node : group.Nodes) {
        texts.append(QString::number(node->Category) + QLatin1Char(':') + node->Text +
                     QLatin1Char('|') + node->Sound);
    }
    return texts;
}

} // namespace

TEST(AdviceGroup, ReadsTheFormatRules) {
    TFixtureDir dir;
    const QString file = dir.Write(QStringLiteral("advice.txt"), QStringLiteral(R"(
- outside any block
   node winter cattle
+ first.wav
+ second.wav
- Two sounds: the second wins
- No sound of its own
ENDNODE extra
- still in the block, ENDNODE with a word does not end it
+ dropped.wav
  endnode
- outside again
NODESUMMERPEOPLE
- summer item
ENDNODE
NODE WINTER WEATHER
- unknown category, no block
ENDNODE
NODEWINTERHUNTINGandmore
+hunt.wav
-Hunting item
- file ends inside the block)"));
    TAdviceGroup winter;
    ASSERT_TRUE(winter.LoadFromFile(file, QStringLiteral("Winter")));
    // Block headers match in any case, with or without spaces, and the group name likewise;
    // letters after the category word are ignored; a sound goes to the next item only, the later
    // of two winning, and one with no item after it is lost; only a bare ENDNODE ends a block;
    // items outside blocks or under an unknown category are dropped; a file ending inside a block
    // keeps its items. People is category 0, cattle 1, hunting 2.
    EXPECT_EQ(
        Texts(winter),
        QStringList({QStringLiteral("1:Two sounds: the second wins|second.wav"),
                     QStringLiteral("1:No sound of its own|"),
                     QStringLiteral("1:still in the block, ENDNODE with a word does not end it|"),
                     QStringLiteral("2:Hunting item|hunt.wav"),
                     QStringLiteral("2:file ends inside the block|")}));
    TAdviceGroup summer;
    summer.LoadFromFile(file, QStringLiteral("SUMMER"));
    EXPECT_EQ(Texts(summer), QStringList({QStringLiteral("0:summer item|")}));
}

TEST(AdviceGenerator, OneItemPerCategoryIsAlwaysTheAdvice) {
    TFixtureDir dir;
    QString text;
    for (const QString& word : AdviceCategoryWords) {
        // One block per category for FIRE, each with its own sound, so the fire meeting has a
        // single choice per councillor and every round must give the same texts.
        text += QStringLiteral("NODE FIRE %1\n+%1.wav\n-%1 says\nENDNODE\n").arg(word);
    }
    TFaultCatcher catcher;
    TAdviceGenerator generator(
        dir.Write(QStringLiteral("advice.txt"), text + QStringLiteral("NODE SPRING PEOPLE\n-x\n")));
    // Nothing is chosen before the first Generate.
    EXPECT_TRUE(generator.Current.empty());
    // The seed fixes the draws, though with one item per category they cannot differ.
    RandSeed(7);
    for (int round = 0; round < 3; ++round) {
        generator.Generate(adFire);
        for (int k = 0; k < kAdviceCategoryCount; ++k) {
            ASSERT_NE(generator.AdviceNode(k), nullptr);
            EXPECT_EQ(generator.AdviceNode(k)->Category, k);
            EXPECT_EQ(generator.AdviceText(k), AdviceCategoryWords.at(static_cast<std::size_t>(k)) +
                                                   QStringLiteral(" says"));
        }
    }
    // The other conditions lack councillors: one report for the whole file, and their meeting
    // is held without a hang, the missing councillors saying nothing.
    ASSERT_EQ(catcher.Faults.size(), 1);
    EXPECT_TRUE(catcher.Faults.at(0).contains(QStringLiteral("advice.txt")));
    EXPECT_TRUE(catcher.Faults.at(0).contains(QStringLiteral("SPRING CATTLE")));
    EXPECT_FALSE(catcher.Faults.at(0).contains(QStringLiteral("SPRING PEOPLE")));
    generator.Generate(adSpring);
    EXPECT_EQ(generator.AdviceText(acPeople), QStringLiteral("x"));
    // Spring has no cattle item, so that slot holds nullptr and its text is empty.
    EXPECT_EQ(generator.AdviceNode(acCattle), nullptr);
    EXPECT_EQ(generator.AdviceText(acCattle), QString());
}

// Two hundred seeded draws from the cattle category must show both c1 and c2 and no people item;
// hunting has no items, so its draw is nullptr.
TEST(AdviceGroup, RandomNodeDrawsEveryItemOfTheCategoryOnly) {
    TFixtureDir dir;
    const QString file = dir.Write(
        QStringLiteral("advice.txt"),
        QStringLiteral(
            "NODE AUTUMN PEOPLE\n-p1\n-p2\n-p3\nENDNODE\nNODE AUTUMN CATTLE\n-c1\n-c2\nENDNODE\n"));
    TAdviceGroup group;
    group.LoadFromFile(file, QStringLiteral("AUTUMN"));
    RandSeed(3);
    QStringList seen;
    for (int i = 0; i < 200; ++i) {
        const TAdviceNode* node = group.RandomNode(acCattle);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Category, acCattle);
        if (!seen.contains(node->Text)) {
            seen.append(node->Text);
        }
    }
    seen.sort();
    EXPECT_EQ(seen, QStringList({QStringLiteral("c1"), QStringLiteral("c2")}));
    EXPECT_EQ(group.RandomNode(acHunting), nullptr);
}

TEST(AdviceGenerator, UnreadableFileIsReportedOncePerCondition) {
    TFixtureDir dir;
    TFaultCatcher catcher;
    TAdviceGenerator generator(dir.Missing());
    // The missing file is read once per condition, each read reporting the same message with the
    // path.
    ASSERT_EQ(catcher.Faults.size(), kAdviceConditionCount);
    for (const QString& fault : catcher.Faults) {
        EXPECT_EQ(fault, QStringLiteral("Kan inte läsa filen: ") + dir.Missing());
    }
    generator.Generate(adWinter);
    EXPECT_EQ(generator.AdviceNode(acPeople), nullptr);
}
