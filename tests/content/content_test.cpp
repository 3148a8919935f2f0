// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped data files, read with the game's own readers: enough advice, tasks and events
// of every kind, each with what the game needs to show and play it.
#include "council/advicegenerator.h"
#include "council/catastqueue.h"
#include "council/catastrules.h"
#include "council/datafile.h"
#include "council/decisiongenerator.h"
#include "settings/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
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

// The first autumn's market is closed, so the autumn meeting never tells the chieftain to trade
// now: no sentence of its advice begins with an order to trade.
TEST_F(ContentTest, AutumnAdviceDoesNotSendTheChieftainToTheClosedMarket) {
    const TAdviceGenerator advice(DataFile(QStringLiteral("advice.txt")));
    const auto autumn = std::find(AdviceConditionWords.begin(), AdviceConditionWords.end(),
                                  QStringLiteral("AUTUMN"));
    ASSERT_NE(autumn, AdviceConditionWords.end());
    const TAdviceGroup& group =
        advice.Groups.at(static_cast<std::size_t>(autumn - AdviceConditionWords.begin()));
    const QRegularExpression order(
        QStringLiteral("(^|[.!?] )(Handle|Bytt|Selg|Kjøp|Seil til markedet|Dra til markedet)"));
    for (const auto& node : group.Nodes) {
        EXPECT_FALSE(order.match(node->Text).hasMatch()) << node->Text.toStdString();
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

// A wrong task that turns up in most decision files teaches a pattern instead of the season:
// each may appear in at most half of them (with a comment fitting each season).
TEST_F(ContentTest, WrongTasksBelongToTheirSeasonNotToEveryFile) {
    QMap<QString, QStringList> filesOf;
    for (const QString& name : DecisionFiles) {
        const TDecisionGenerator generator(DataFile(name));
        for (const auto& task : generator.WrongGroup) {
            filesOf[task->Text].append(name);
        }
    }
    for (auto it = filesOf.cbegin(); it != filesOf.cend(); ++it) {
        EXPECT_LE(it.value().size(), static_cast<qsizetype>(DecisionFiles.size() / 2))
            << it.key().toStdString() << ": "
            << it.value().join(QStringLiteral(", ")).toStdString();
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

namespace {

// The forms assets/STYLE.md rules out: the first column of the table under its heading
// "Forms the check rules out".
QStringList RuledOutForms() {
    QFile file(QStringLiteral(VALDRASK_ASSETS_SOURCE_DIR "/STYLE.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList forms;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) {
            inSection = line.contains(QLatin1String("Forms the check rules out"));
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        if (inSection && cells.size() >= 3) {
            const QString form = cells.at(1).trimmed();
            if (!form.isEmpty() && !form.startsWith(QLatin1Char('-')) &&
                form != QLatin1String("ruled out")) {
                forms.append(form);
            }
        }
    }
    return forms;
}

// Each ruled-out form found in `text` as a whole word, in any case, with its line number.
QStringList FormsIn(const QString& text, const QStringList& forms) {
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& form : forms) {
        const QRegularExpression word(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(form),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (word.match(lines.at(i)).hasMatch()) {
                found.append(QStringLiteral("%1 (line %2)").arg(form).arg(i + 1));
            }
        }
    }
    return found;
}

} // namespace

TEST(StyleCheck, FindsRuledOutFormsAsWholeWordsOnly) {
    const QStringList forms = RuledOutForms();
    ASSERT_TRUE(forms.contains(QStringLiteral("dyra")));
    ASSERT_TRUE(forms.contains(QStringLiteral("landsbyen")));
    EXPECT_EQ(FormsIn(QStringLiteral("Gjeterne passet\nDyra i Landsbyen."), forms),
              (QStringList{QStringLiteral("dyra (line 2)"), QStringLiteral("landsbyen (line 2)")}));
    // A hyphen ends a word; a form inside a longer word is no match.
    EXPECT_EQ(FormsIn(QStringLiteral("dyrene, graset-ost, gressgraset"), forms).size(), 1);
}

TEST(StyleCheck, TheProjectsTextsUseNoRuledOutForm) {
    const QStringList forms = RuledOutForms();
    ASSERT_FALSE(forms.isEmpty());
    const QDir assets(QStringLiteral(VALDRASK_ASSETS_SOURCE_DIR));
    QStringList files;
    for (const QString& folder : {QStringLiteral("data"), QStringLiteral("html")}) {
        for (const QString& name : QDir(assets.filePath(folder)).entryList(QDir::Files)) {
            files.append(assets.filePath(folder + QLatin1Char('/') + name));
        }
    }
    files << assets.filePath(QStringLiteral("sounds/speech.txt"))
          << assets.filePath(QStringLiteral("outro/credits.txt"));
    // The texts the windows themselves show live in the sources.
    QDirIterator sources(QStringLiteral(VALDRASK_SOURCE_DIR), {QStringLiteral("*.cpp")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        files << sources.next();
    }
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList found = FormsIn(QString::fromUtf8(file.readAll()), forms);
        EXPECT_TRUE(found.isEmpty())
            << path.toStdString() << ": " << found.join(QStringLiteral(", ")).toStdString();
    }
}
