// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/decisiongenerator.h"
#include "fixture.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Each node is written as "text|score", with "|comment" between them for nodes not marked right,
// for example "Sow the fields|Not in winter.|-2".
QStringList Texts(const TDecisionList& list) {
    QStringList texts;
    for (const auto& node : list) {
        texts.append(node->Text + (node->IsRight ? QString() : QLatin1Char('|') + node->Comment) +
                     QLatin1Char('|') + QString::number(node->Score));
    }
    return texts;
}

// The dealt texts are returned in the order they were dealt.
QStringList DealtTexts(const TDecisionGenerator& generator) {
    QStringList texts;
    for (int i = 0; i < generator.DealtCount(); ++i) {
        texts.append(generator.DealtNode(i)->Text);
    }
    return texts;
}

} // namespace

TEST(DecisionGenerator, ReadsTheFormatRules) {
    TFixtureDir dir;
    TFaultCatcher catcher;
    TDecisionGenerator generator(dir.Write(QStringLiteral("elsewint.dec"), QStringLiteral(R"(
- outside any group
grupp 1
- lower-case grupp opens nothing
END
  GRUPP1
  -  Mend the nets  
  end
- still group 1: only END in capitals closes it
  END
GRUPP 4
- unknown group name: outside
END
GRUPP  2 and a remark
-Feed the cows
END
GRUPP 1
-Second block adds to group 1
END
GRUPP FEL
* comment before any task
x3
-Sow the fields
*Not in winter.
x 2
-Never offered: no penalty line
*Because of that.
-Swim in the fjord
*Too cold.
x1
GRUPP 3
- a GRUPP line inside a group opens nothing
END
GRUPP 3
-Fetch wood
)")));
    // The expected results encode the rules. Only "GRUPP" in capitals opens a group, whether or
    // not there are spaces before the number 1, 2, 3 or FEL. Words after the number are ignored,
    // and GRUPP 4 opens nothing. Only "END" in capitals closes a group. Task text is trimmed, and
    // blocks with the same number add up. Right tasks score 1. A wrong task needs a "*" comment
    // and an "x N" line and scores -N. The last group needs no END, and none of this is reported
    // as a fault.
    EXPECT_EQ(Texts(generator.Group1),
              QStringList({QStringLiteral("Mend the nets|1"),
                           QStringLiteral("still group 1: only END in capitals closes it|1"),
                           QStringLiteral("Second block adds to group 1|1")}));
    EXPECT_EQ(Texts(generator.Group2), QStringList({QStringLiteral("Feed the cows|1")}));
    EXPECT_EQ(Texts(generator.Group3), QStringList({QStringLiteral("Fetch wood|1")}));
    EXPECT_EQ(Texts(generator.WrongGroup),
              QStringList({QStringLiteral("Sow the fields|Not in winter.|-2"),
                           QStringLiteral("Swim in the fjord|Too cold.|-1")}));
    EXPECT_TRUE(catcher.Faults.isEmpty()) << catcher.Faults.join(QLatin1Char('\n')).toStdString();
}

TEST(DecisionGenerator, DealsOneOfEachRightGroupAndTwoWrongInEveryOrder) {
    TFixtureDir dir;
    TDecisionGenerator generator(
        dir.Write(QStringLiteral("x.dec"),
                  QStringLiteral("GRUPP 1\n-a\nEND\nGRUPP 2\n-b\nEND\nGRUPP 3\n-c\nEND\n"
                                 "GRUPP FEL\n-d\n*why d\nx1\n-e\n*why e\nx2\nEND\n")));
    // The fixed seed makes the 2000 deals the same on every run.
    RandSeed(11);
    std::set<QStringList> orders;
    for (int i = 0; i < 2000; ++i) {
        generator.Deal();
        QStringList dealt = DealtTexts(generator);
        orders.insert(dealt);
        dealt.sort();
        ASSERT_EQ(dealt.join(QString()), QStringLiteral("abcde"));
    }
    // Five tasks have 5! = 120 orders, and all of them must turn up.
    EXPECT_EQ(orders.size(), 120U); // every order of the five tasks
}

TEST(DecisionGenerator, IncompleteFileIsReportedOnceAndDealsWhatItHas) {
    TFixtureDir dir;
    TFaultCatcher catcher;
    const QString file =
        dir.Write(QStringLiteral("elsefire.dec"),
                  QStringLiteral("GRUPP 1\n-a\nEND\nGRUPP 3\n-c\nEND\n"
                                 "GRUPP FEL\n-d\n*why d\nx1,5\n-e\n*why e\nx2\nEND\n"));
    TDecisionGenerator generator(file);
    ASSERT_EQ(catcher.Faults.size(), 1);
    const QString& fault = catcher.Faults.at(0);
    EXPECT_TRUE(fault.contains(file));
    EXPECT_TRUE(fault.contains(QStringLiteral("Linje 10"))) << fault.toStdString();
    EXPECT_TRUE(fault.contains(QStringLiteral("GRUPP 2 har ingen oppgaver")));
    EXPECT_TRUE(
        fault.contains(QStringLiteral("GRUPP FEL trenger minst 2 hele oppgaver, men har 1.")));
    EXPECT_EQ(Texts(generator.WrongGroup), QStringList({QStringLiteral("e|why e|-2")}));
    QStringList dealt = DealtTexts(generator);
    dealt.sort();
    // The generator still deals one task from each group it has and its only whole wrong task.
    EXPECT_EQ(dealt, QStringList({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")}));
}

TEST(DecisionGenerator, UnreadableFileIsReportedAndDealsNothing) {
    TFixtureDir dir;
    TFaultCatcher catcher;
    TDecisionGenerator generator(dir.Missing());
    EXPECT_EQ(catcher.Faults,
              QStringList({QStringLiteral("Kan ikke lese filen: ") + dir.Missing()}));
    EXPECT_EQ(generator.DealtCount(), 0);
}

TEST(DecisionScore, StaysWithinMinusTwentyAndTwenty) {
    // The running sum is clamped to [-20, 20]. For example, 19 + 3 = 22 gives 20, -19 - 6 = -25
    // gives -20, and 5 - 2 = 3 is left as is.
    const std::tuple<int, int, int> cases[] = {{0, 3, 3},      {19, 3, 20},   {20, 3, 20},
                                               {-19, -6, -20}, {-20, 3, -17}, {5, -2, 3}};
    for (const auto& [running, score, expected] : cases) {
        EXPECT_EQ(AddDecisionScore(running, score), expected) << running << " + " << score;
    }
}
