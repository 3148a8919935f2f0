// The shipped data files, read with the game's own readers: enough advice, tasks and events
// of every kind, each with what the game needs to show and play it.
#include "council/advicegenerator.h"
#include "council/catastqueue.h"
#include "council/catastrules.h"
#include "council/datafile.h"
#include "council/decisiongenerator.h"
#include "settings/settings.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

QString DataFile(const QString& name) {
    return QStringLiteral(VALDRASK_DATA_SOURCE_DIR "/") + name;
}

// Any fault a reader reports fails the test that caused it.
class ContentTest : public testing::Test {
  protected:
    ContentTest() {
        SetDataFaultHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }
    ~ContentTest() override { SetDataFaultHandler({}); }
};

} // namespace

TEST_F(ContentTest, AdviceHasFourSpokenItemsPerConditionAndCouncillor) {
    const TAdviceGenerator advice(DataFile(QStringLiteral("advice.txt")));
    for (int c = 0; c < kAdviceConditionCount; ++c) {
        const TAdviceGroup& group = advice.Groups.at(static_cast<std::size_t>(c));
        for (int k = 0; k < kAdviceCategoryCount; ++k) {
            int count = 0;
            for (const auto& node : group.Nodes) {
                if (node->Category == k) {
                    ++count;
                    EXPECT_FALSE(node->Text.isEmpty());
                    EXPECT_FALSE(node->Sound.isEmpty()) << node->Text.toStdString();
                }
            }
            EXPECT_GE(count, 4)
                << AdviceConditionWords.at(static_cast<std::size_t>(c)).toStdString() << " "
                << AdviceCategoryWords.at(static_cast<std::size_t>(k)).toStdString();
        }
    }
}

TEST_F(ContentTest, DecisionFilesHaveThreeRightPerGroupAndEightExplainedWrong) {
    for (const QString& name : DecisionFiles) {
        SCOPED_TRACE(name.toStdString());
        const TDecisionGenerator generator(DataFile(name));
        for (const TDecisionList* group :
             {&generator.Group1, &generator.Group2, &generator.Group3}) {
            EXPECT_GE(group->size(), 3U);
        }
        EXPECT_GE(generator.WrongGroup.size(), 8U);
        for (const auto& task : generator.WrongGroup) {
            EXPECT_FALSE(task->Comment.isEmpty()) << task->Text.toStdString();
            EXPECT_GE(task->Score, -3) << task->Text.toStdString();
            EXPECT_LE(task->Score, -1) << task->Text.toStdString();
        }
        EXPECT_EQ(generator.DealtCount(), 5);
    }
}

TEST_F(ContentTest, EventsHaveTwoOfEveryKindWithPictureSoundTitleAndStory) {
    TCatastQueue queue;
    queue.LoadFromFile(DataFile(QStringLiteral("Catasts.txt")));
    QMap<QString, int> kinds;
    for (const auto& event : queue.Nodes) {
        SCOPED_TRACE(event->Kind.toStdString() + " " + event->Title.toStdString());
        EXPECT_TRUE(IsCatastKind(event->Kind));
        ++kinds[event->Kind];
        EXPECT_FALSE(event->Picture.isEmpty());
        EXPECT_FALSE(event->Sound.isEmpty());
        EXPECT_FALSE(event->Title.isEmpty());
        EXPECT_GE(event->Text.size(), 3);
        EXPECT_LE(event->Text.size(), 6);
    }
    for (const TCatastRule& rule : CatastRules()) {
        EXPECT_GE(kinds.value(rule.Kind), 2) << rule.Kind.toStdString();
    }
}
