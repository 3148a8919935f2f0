// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/catastdlg.h"
#include "council/catastnode.h"
#include "council/decisionform.h"
#include "council/decisiongenerator.h"
#include "fixture.h"
#include "platform/random.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DecisionFormTest : public testing::Test {
  protected:
    // There is one right task per group and two wrong ones, w2 scoring -2 and w1 scoring -1.
    // Messages are captured rather than shown, and the seed is set before the generator is handed
    // over, so the rows are dealt the same way each time.
    DecisionFormTest()
        : generator_(
              dir_.Write(QStringLiteral("x.dec"),
                         QStringLiteral("GRUPP 1\n-r1\nEND\nGRUPP 2\n-r2\nEND\nGRUPP 3\n-r3\nEND\n"
                                        "GRUPP FEL\n-w2\n*Gal to\nx2\n-w1\n*Gal en\nx1\nEND\n"))) {
        form_.ShowMessage = [this](const QString& message) { messages_.append(message); };
        RandSeed(1);
        form_.SetGenerator(&generator_);
    }

    // Rows are dealt in a random order, so tasks are found by their text. The result is -1 if no
    // row shows the text.
    int RowOf(const QString& text) const {
        for (int i = 0; i < TDecisionForm::kRowCount; ++i) {
            if (form_.Row(i).Text->text() == text) {
                return i;
            }
        }
        return -1;
    }
    // Ticks a task by clicking its text, as a player may.
    void Tick(const QString& text) {
        QTest::mouseClick(form_.Row(RowOf(text)).Text, Qt::LeftButton);
    }
    int Ticked() const {
        int n = 0;
        for (int i = 0; i < TDecisionForm::kRowCount; ++i) {
            n += form_.Row(i).Check->isChecked() ? 1 : 0;
        }
        return n;
    }
    // Runs Execute with `play` acting inside the shown window.
    bool Run(const std::function<void()>& play) {
        // Execute does not return until the window closes. The script is therefore queued to run
        // from within it, and it has to end the window itself.
        QTimer::singleShot(0, &form_, play);
        return form_.Execute();
    }

    TFixtureDir dir_;
    TDecisionGenerator generator_;
    TDecisionForm form_;
    QStringList messages_;
};

} // namespace

TEST_F(DecisionFormTest, RefusesAFourthTickAndTooFewOnOk) {
    const bool confirmed = Run([this] {
        // The fourth tick is refused with a message, and that task stays unticked.
        for (const char* task : {"r1", "r2", "w1", "w2"}) {
            Tick(QString::fromLatin1(task));
        }
        EXPECT_EQ(messages_, QStringList({QStringLiteral("Du kan bare gjøre 3 valg!")}));
        EXPECT_EQ(Ticked(), 3);
        EXPECT_FALSE(form_.Row(RowOf(QStringLiteral("w2"))).Check->isChecked());

        Tick(QStringLiteral("w1")); // untick: two left
        // OK with only two ticks shows a message and leaves the form open with no verdict.
        QTest::mouseClick(form_.OkButton(), Qt::LeftButton);
        EXPECT_EQ(messages_.last(), QStringLiteral("Du må gjøre 3 valg!"));
        EXPECT_TRUE(form_.OkButton()->isVisible());
        EXPECT_TRUE(form_.Verdict()->text().isEmpty());
        // Cancel ends Execute with false.
        QTest::mouseClick(form_.CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(confirmed);
}

TEST_F(DecisionFormTest, ConfirmedChoicesScoreAndExplain) {
    // A right task adds 1 and a wrong one adds its own score. For example, r1 + r2 + w2 gives 1 +
    // 1 - 2 = 0, and r1 + w1 + w2 gives 1 - 1 - 2 = -2.
    const struct {
        QStringList Ticks;
        int Score;
        QString Verdict;
    } cases[] = {
        {{"r1", "r2", "r3"}, 3, QStringLiteral("- Du har gjort et godt valg, høvding.")},
        {{"r1", "r2", "w2"}, 0, QStringLiteral("- Valget ditt var bra, høvding.")},
        {{"r1", "w1", "w2"}, -2, QStringLiteral("- Dette var et dårlig valg, høvding.")},
    };
    for (const auto& c : cases) {
        const bool confirmed = Run([this, &c] {
            for (const QString& task : c.Ticks) {
                Tick(task);
            }
            QTest::mouseClick(form_.OkButton(), Qt::LeftButton);
            EXPECT_EQ(form_.Verdict()->text(), c.Verdict);
            // After OK, the OK button is hidden and Close is shown.
            EXPECT_FALSE(form_.OkButton()->isVisible());
            EXPECT_TRUE(form_.CloseButton()->isVisible());
            for (const char* task : {"r1", "r2", "r3", "w1", "w2"}) {
                const TDecisionForm::TRow& row = form_.Row(RowOf(QString::fromLatin1(task)));
                // Every right task is marked, whether ticked or not. Only ticked wrong tasks show
                // their comment.
                EXPECT_EQ(row.Right->isVisible(), task[0] == 'r') << task;
                const bool explained =
                    task[0] == 'w' && c.Ticks.contains(QString::fromLatin1(task));
                EXPECT_EQ(!row.Comment->text().isEmpty(), explained) << task;
            }
            QTest::mouseClick(form_.CloseButton(), Qt::LeftButton);
        });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(form_.Score(), c.Score);
    }
    // Valid choices never raise a message.
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(form_.Row(RowOf(QStringLiteral("w2"))).Comment->palette().color(QPalette::WindowText),
              QColor(Qt::red));
}

TEST(CatastDlg, ShowsTheEventUntilOk) {
    TCatastNode event(QStringLiteral("_Fire"));
    event.Title = QStringLiteral("Brann!");
    event.AddText(QStringLiteral("Linje en"));
    event.AddText(QString());
    event.AddText(QStringLiteral("Linje tre"));
    QString title;
    QString story;
    // The timer fires once ShowCatastEvent's modal dialog is up, reads its texts, and closes it
    // with the OK button.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TCatastDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Hva hendte nå?"));
        title = dialog->Rubrik->text();
        story = dialog->Memo->toPlainText();
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    ShowCatastEvent(nullptr, event);
    EXPECT_EQ(title, QStringLiteral("Brann!"));
    // The lines are joined with newlines, so the empty text becomes an empty line.
    EXPECT_EQ(story, QStringLiteral("Linje en\n\nLinje tre"));
}
