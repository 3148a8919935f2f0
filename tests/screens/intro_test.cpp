// SPDX-License-Identifier: GPL-3.0-or-later
// The new chieftain's windows: the quiz drawn from its two files, the name check, the face
// pages and the chieftain window that will not close before a country is chosen.
#include "controls/customimage.h"
#include "council/datafile.h"
#include "platform/random.h"
#include "screens/firstdecisionform.h"
#include "screens/firstquiz.h"
#include "screens/introform.h"
#include "screens/startgameform.h"
#include "settings/settings.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each pair of lines is an answer followed by its reply, here the answer in lower case, which lets
// the test check that a reply stays with its answer. kRight holds two pairs; kWrong three pairs
// and an unpaired last line.
const QStringList kRight = {"R0", "r0", "R1", "r1"};
const QStringList kWrong = {"W0", "w0", "W1", "w1", "W2", "w2", "odd line"};

// With seed 3, 200 draws must put the right answer at each of positions 0, 1 and 2, the other two
// positions holding two different wrong answers.
TEST(FirstQuiz, OneRightAndTwoDifferentWrongAnswersInEveryPosition) {
    RandSeed(3);
    std::set<int> positions;
    for (int n = 0; n < 200; ++n) {
        const std::optional<TQuiz> quiz = DrawQuiz(kRight, kWrong);
        ASSERT_TRUE(quiz.has_value());
        positions.insert(quiz->Right);
        const auto& right = quiz->Answers.at(static_cast<std::size_t>(quiz->Right));
        EXPECT_TRUE(right.Answer.startsWith('R'));
        EXPECT_EQ(right.Reply, right.Answer.toLower()) << "each answer keeps its own reply";
        const auto& wrong1 = quiz->Answers.at(static_cast<std::size_t>((quiz->Right + 1) % 3));
        const auto& wrong2 = quiz->Answers.at(static_cast<std::size_t>((quiz->Right + 2) % 3));
        EXPECT_TRUE(wrong1.Answer.startsWith('W') && wrong2.Answer.startsWith('W'));
        EXPECT_NE(wrong1.Answer, wrong2.Answer);
        EXPECT_EQ(wrong1.Reply, wrong1.Answer.toLower());
        EXPECT_TRUE(quiz->IsRight(quiz->Right));
        EXPECT_FALSE(quiz->IsRight((quiz->Right + 1) % 3));
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
}

TEST(FirstQuiz, TooFewPairsOrAMissingFileGiveNoQuizAndAFault) {
    // A quiz needs at least one right pair and two wrong pairs: a single right line is no pair,
    // and three wrong lines make only one.
    EXPECT_FALSE(DrawQuiz({}, kWrong).has_value());
    EXPECT_FALSE(DrawQuiz({"R0"}, kWrong).has_value()) << "half a pair is no pair";
    EXPECT_FALSE(DrawQuiz(kRight, {"W0", "w0", "W1"}).has_value());
    EXPECT_TRUE(DrawQuiz({"R0", "r0"}, {"W0", "w0", "W1", "w1"}).has_value());

    QTemporaryDir dir;
    // Correct.que is never written and False.que holds a single pair, so loading fails with two
    // faults.
    const QString right = dir.filePath(QStringLiteral("Correct.que"));
    const QString wrong = dir.filePath(QStringLiteral("False.que"));
    QFile file(wrong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("W0\nw0\n");
    file.close();
    QStringList faults;
    // The handler refers to this local list, so it is cleared again right after the load.
    SetDataFaultHandler([&faults](const QString& message) { faults.append(message); });
    EXPECT_FALSE(LoadQuiz(right, wrong).has_value());
    SetDataFaultHandler({});
    ASSERT_EQ(faults.size(), 2);
    EXPECT_EQ(faults.at(0), QStringLiteral("Kan ikke lese filen: ") + right);
    EXPECT_TRUE(faults.at(1).contains(wrong));
}

// Closes the message box the next modal loop shows and keeps its text.
void AnswerMessageBox(QString& text) {
    // A zero timeout runs once the message box's modal loop handles events, when the box is the
    // active modal widget; if no box is open the text is left as it was.
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
}

// Blank names are refused and a character cp1252 cannot hold is named in the message; surrounding
// spaces are accepted, and the form moves to its second page only when no message was shown.
TEST(IntroForm, TheNameMustBeWrittenInLettersTheSaveFilesHold) {
    const struct {
        const char* typed;
        const char* message; // empty: the name is taken
    } cases[] = {
        {"", "Du må skrive navnet ditt!"},
        {"   ", "Du må skrive navnet ditt!"},
        {"Ива́н", "Navnet kan ikke ha tegnet «И». Skriv det med vanlige bokstaver."},
        {"Æsa 😀", "Navnet kan ikke ha tegnet «😀». Skriv det med vanlige bokstaver."},
        {" Åse Ødegård ", ""},
    };
    for (const auto& c : cases) {
        TIntroForm form;
        form.Prepare();
        form.NameEdit->setText(QString::fromUtf8(c.typed));
        QString shown;
        AnswerMessageBox(shown);
        form.NameOk();
        if (*c.message != '\0') {
            QApplication::processEvents(); // let the timer run if no box was shown
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(form.Notebook->currentWidget() == form.Sida2, *c.message == '\0') << c.typed;
    }
}

// Faces are read from PicsPath as faceN.bmp, so two 8×8 pictures, red for 0 and blue for 11, show
// which face the scroll bar picks; setting 12 is held at 11.
TEST(IntroForm, PagesSizesAndFacesAndNoClosingBeforeACountry) {
    QTemporaryDir pictures;
    // The settings are copied here and put back at the end, since PicsPath is changed for this
    // test only.
    const TSettings saved = Settings();
    Settings().PicsPath = pictures.path() + QStringLiteral("/");
    for (int face : {0, 11}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(face == 0 ? Qt::red : Qt::blue);
        ASSERT_TRUE(image.save(pictures.filePath(QStringLiteral("face%1.bmp").arg(face))));
    }

    TIntroForm form;
    form.Prepare();
    EXPECT_EQ(form.size(), QSize(418, 210));
    EXPECT_EQ(form.windowTitle(), "Høvding");
    form.NameEdit->setText(QStringLiteral("Olav"));
    QTest::mouseClick(form.NameOkBtn, Qt::LeftButton);
    EXPECT_EQ(form.Notebook->currentWidget(), form.Sida2);
    EXPECT_EQ(form.size(), QSize(273, 347));
    EXPECT_EQ(form.Image1->Picture().pixelColor(0, 0), QColor(Qt::red));
    form.FaceSB->setValue(11);
    EXPECT_EQ(form.Image1->Picture().pixelColor(0, 0), QColor(Qt::blue));
    form.FaceSB->setValue(12);
    EXPECT_EQ(form.Face(), 11);

    // Neither Escape nor the window manager closes it.
    form.show();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ChieftainName(), "Olav");
    Settings() = saved;
}

// Answers 0, 1 and 2 end the form with 201, 202 and 203, whether the label or the button is
// clicked.
TEST(FirstDecisionForm, AnAnswerOrItsButtonClosesWithItsNumber) {
    TQuiz quiz;
    quiz.Answers = {{TQuizAnswer{"A", "a"}, TQuizAnswer{"B", "b"}, TQuizAnswer{"C", "c"}}};
    for (int i = 0; i < 3; ++i) {
        for (bool onLabel : {true, false}) {
            TFirstDecisionForm form;
            form.SetQuiz(quiz);
            EXPECT_EQ(form.Labels.at(static_cast<std::size_t>(i))->text(),
                      quiz.Answers.at(static_cast<std::size_t>(i)).Answer);
            form.show();
            form.reject(); // the council waits for an answer
            EXPECT_TRUE(form.isVisible());
            QWidget* target =
                onLabel ? static_cast<QWidget*>(form.Labels.at(static_cast<std::size_t>(i)))
                        : form.Buttons.at(static_cast<std::size_t>(i));
            QTest::mouseClick(target, Qt::LeftButton);
            EXPECT_EQ(form.result(), 201 + i);
            EXPECT_FALSE(form.isVisible());
        }
    }
}

// New, Open and Leave end the form with the results 101, 102 and 103.
TEST(StartGameForm, ThreeChoices) {
    TStartGameForm form;
    EXPECT_EQ(form.windowTitle(), "Valdrask");
    const std::pair<QPushButton*, int> buttons[] = {
        {form.BtnNew, 101}, {form.BtnOpen, 102}, {form.BtnLeave, 103}};
    for (const auto& [button, result] : buttons) {
        form.show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.result(), result) << button->text().toStdString();
    }
}

} // namespace
