// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the game shows in a box of fixed size, laid out in that box with the game's own
// fonts: an advice or a merchant's line must stay inside its bubble, an event's story must be
// read without scrolling, a task and its comment must stay on their row, and a fact must leave
// its window small enough for the game's panel.
#include "controls/gamefonts.h"
#include "council/advicegenerator.h"
#include "council/catastdlg.h"
#include "council/catastnode.h"
#include "council/catastqueue.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/datafile.h"
#include "council/decisionform.h"
#include "council/decisiongenerator.h"
#include "council/textbubbla.h"
#include "mainwindow/mainform.h"
#include "market/marketspeech.h"
#include "platform/inifile.h"
#include "screens/firstdecisionform.h"
#include "screens/popupform.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString DataFile(const QString& name) {
    return QStringLiteral(VALDRASK_DATA_SOURCE_DIR "/") + name;
}

// The game's fonts are Liberation; where they are missing, fontconfig falls back to DejaVu
// Sans, which is wider. Every text must fit in both, so a school machine without Liberation
// still shows them whole.
const char* const kFallbackFamily = "DejaVu Sans";

// The game's substitutions, or with `family` for every font the windows name.
void UseFonts(bool fallback) {
    for (const char* designed : {"MS Sans Serif", "Arial", "Times New Roman", "Verdana"}) {
        QFont::removeSubstitutions(QString::fromLatin1(designed));
        if (fallback) {
            QFont::insertSubstitution(QString::fromLatin1(designed),
                                      QString::fromLatin1(kFallbackFamily));
        }
    }
    if (!fallback) {
        UseGameFonts();
    }
}

class TextFitTest : public testing::TestWithParam<bool> {
  protected:
    TextFitTest() {
        UseFonts(GetParam());
        SetDataFaultHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }
    ~TextFitTest() override { SetDataFaultHandler({}); }
};

// True when `text` stays inside the text area of a speech bubble drawn on a window with the
// game's font; every bubble of the council and the market has the same text area.
bool FitsBubble(const QString& text) {
    QWidget owner;
    TTextBubbla bubble(&owner, nullptr, 0, 0);
    bubble.TextRect = CouncilZones.at(0).TextRect;
    bubble.SetText(text);
    return bubble.TextRect.contains(bubble.TextBounds());
}

// The height `text` takes when word-wrapped in `label`'s width with `label`'s font.
int WrappedHeight(const QLabel& label, const QString& text) {
    return QFontMetrics(label.font())
        .boundingRect(QRect(0, 0, label.width(), 1 << 20), Qt::TextWordWrap, text)
        .height();
}

} // namespace

// The check itself: a short advice fits, one that needs many lines does not.
TEST_P(TextFitTest, BubbleCheckTellsShortFromLongText) {
    EXPECT_TRUE(FitsBubble(QStringLiteral("Slakt før vinteren, høvding.")));
    EXPECT_FALSE(FitsBubble(QStringLiteral(
        "Dette rådet er altfor langt, høvding: det fortsetter og fortsetter med ord på ord, "
        "linje etter linje, langt forbi kanten av boblen, så ingen kan lese slutten av det, "
        "og det sier ikke engang noe nytt.")));
    EXPECT_FALSE(FitsBubble(QStringLiteral("Ettordsmonstersomerbredereennhelebobla")));
}

TEST_P(TextFitTest, EveryAdviceAndEveryLineOfTheCouncilLeaderFitsTheBubble) {
    const TAdviceGenerator advice(DataFile(QStringLiteral("advice.txt")));
    for (const TAdviceGroup& group : advice.Groups) {
        for (const auto& node : group.Nodes) {
            EXPECT_TRUE(FitsBubble(node->Text)) << node->Text.toStdString();
        }
    }
    for (int spoken = 0; spoken <= kAdviceCategoryCount; ++spoken) {
        EXPECT_TRUE(FitsBubble(TCouncilImage::LeaderText(spoken)));
    }
}

TEST_P(TextFitTest, EveryMerchantLineFitsTheMarketBubble) {
    for (int group = sgWelcome; group <= sgDenyReply; ++group) {
        for (const TSpeechLine& line : SpeechLines(static_cast<TSpeechGroup>(group))) {
            EXPECT_TRUE(FitsBubble(line.Text)) << line.Text.toStdString();
        }
    }
}

TEST_P(TextFitTest, EveryEventIsReadWithoutScrollingUnderATitleThatFits) {
    TCatastQueue queue;
    queue.LoadFromFile(DataFile(QStringLiteral("Catasts.txt")));
    ASSERT_FALSE(queue.Nodes.empty());
    for (const auto& event : queue.Nodes) {
        SCOPED_TRACE(event->Title.toStdString());
        TCatastDlg dialog;
        dialog.Fill(*event);
        dialog.show();
        QApplication::processEvents();
        EXPECT_LE(QFontMetrics(dialog.Rubrik->font()).horizontalAdvance(event->Title),
                  dialog.Rubrik->width());
        EXPECT_EQ(dialog.Memo->verticalScrollBar()->maximum(), 0);
    }
}

// A task takes at most the two lines of its row; a wrong task's comment appears under the
// task's first line, so a wrong task keeps to one line and its comment to one line.
TEST_P(TextFitTest, EveryTaskAndCommentStaysOnItsRow) {
    TDecisionForm form;
    const TDecisionForm::TRow& row = form.Row(0);
    const int lineHeight = QFontMetrics(row.Text->font()).lineSpacing();
    for (const QString& name : DecisionFiles) {
        SCOPED_TRACE(name.toStdString());
        const TDecisionGenerator generator(DataFile(name));
        for (const TDecisionList* group :
             {&generator.Group1, &generator.Group2, &generator.Group3}) {
            for (const auto& task : *group) {
                EXPECT_LE(WrappedHeight(*row.Text, task->Text), row.Text->height())
                    << task->Text.toStdString();
            }
        }
        for (const auto& task : generator.WrongGroup) {
            EXPECT_LE(WrappedHeight(*row.Text, task->Text), lineHeight) << task->Text.toStdString();
            EXPECT_LE(QFontMetrics(row.Comment->font()).horizontalAdvance(task->Comment),
                      row.Comment->width())
                << task->Comment.toStdString();
        }
    }
}

// The first decision: every answer of the two quiz files fits its place beside its button,
// and every reply of the council fits the caption box of the opening picture, where it shows.
TEST_P(TextFitTest, EveryQuizAnswerAndReplyFitsItsBox) {
    QTemporaryDir dir;
    TSettings& s = Settings();
    const TSettings saved = s;
    s.PicsPath = dir.path() + QStringLiteral("/Bilder/");
    s.DataPath = dir.path() + QStringLiteral("/Data/");
    s.GamePath = dir.path() + QStringLiteral("/Game/");
    s.HtmlPath = dir.path() + QStringLiteral("/Html/");
    s.SoundOff = true;
    TMainForm main;
    QLabel& reply = *main.IntroLabel();
    reply.parentWidget()->layout()->activate();
    TFirstDecisionForm question;
    const QLabel& answer = *question.Labels.at(0);
    int pairs = 0;
    for (const char* name : {"Correct.que", "False.que"}) {
        QFile file(DataFile(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QString said = lines.at(i).trimmed();
            const QString answered = lines.at(i + 1).trimmed();
            EXPECT_LE(WrappedHeight(answer, said), answer.height()) << said.toStdString();
            EXPECT_LE(WrappedHeight(reply, answered), reply.height()) << answered.toStdString();
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 3);
    s = saved;
}

// The fact window grows with its text; it must still fit on the game's 640 × 480 panel with
// room for its title bar.
TEST_P(TextFitTest, EveryFactLeavesItsWindowInsideTheGamePanel) {
    const TIniFile ini(DataFile(QStringLiteral("popup.txt")));
    const int count = ini.ReadIniInteger(QStringLiteral("INFO"), QStringLiteral("POPUP_COUNT"), 0);
    ASSERT_GT(count, 0);
    constexpr int kTitleBar = 30;
    for (int n = 1; n <= count; ++n) {
        const QString text =
            ini.ReadIniString(QStringLiteral("POPUP%1").arg(n), QStringLiteral("TEXT"), QString());
        SCOPED_TRACE(text.toStdString());
        TPopupForm form;
        form.PopupLabel->setText(text);
        form.adjustSize();
        EXPECT_LE(form.height() + kTitleBar, 480);
        EXPECT_LE(form.width(), 640);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextFitTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "FallbackFont" : "GameFonts";
                         });

// The game's fonts really are the ones measured: a missing font would make the check above
// measure something else.
TEST(TextFitFonts, GameFontsResolveToLiberation) {
    UseFonts(false);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(),
              QStringLiteral("Liberation Serif"));
}
