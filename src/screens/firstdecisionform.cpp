// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/firstdecisionform.h"

#include "controls/customimage.h"
#include "screens/firstquiz.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

// The window flags leave out the close button. The three rows sit 68 pixels apart, with tops at
// 88, 156 and 224. Each row has a button and a label, and both lead to Choose(i).
TFirstDecisionForm::TFirstDecisionForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      Image(new TCustomImage(this)),
      LabelBask(new QLabel(QStringLiteral("Innbyggerne i byen venter spent på din første "
                                          "beslutning. Hva gjør du?"),
                           this)) {
    setWindowTitle(QStringLiteral("Din første beslutning"));
    setFixedSize(560, 300);
    Image->setGeometry(12, 12, 160, 160);
    Image->SetCenter(true);
    Image->LoadPicture(QStringLiteral("firstdec.bmp"));
    LabelBask->setGeometry(188, 12, 360, 64);
    LabelBask->setWordWrap(true);
    QFont heading = LabelBask->font();
    heading.setPixelSize(16);
    heading.setBold(true);
    LabelBask->setFont(heading);
    // An answer lights up under the mouse, to show that it can be clicked.
    setStyleSheet(QStringLiteral("QLabel[answer=\"true\"]:hover { color: #9a2a00; }"));
    for (int i = 0; i < 3; ++i) {
        const int top = 88 + i * 68;
        auto* button = new QPushButton(QStringLiteral("?"), this);
        button->setGeometry(188, top + 4, 30, 30);
        // Without this a focused answer button would become the default, and Enter would pick that
        // answer.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Choose(i); });
        auto* label = new QLabel(this);
        label->setGeometry(228, top, 320, 60);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setProperty("answer", true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        QFont font = label->font();
        font.setPixelSize(14);
        label->setFont(font);
        Buttons.at(static_cast<std::size_t>(i)) = button;
        Labels.at(static_cast<std::size_t>(i)) = label;
    }
}

void TFirstDecisionForm::SetQuiz(const TQuiz& quiz) {
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        // Label i shows Answers[i], the same position that TQuiz::Right counts, so the result 201
        // + i can be checked with IsRight(i).
        Labels.at(i)->setText(quiz.Answers.at(i).Answer);
    }
}

void TFirstDecisionForm::Choose(int answer) {
    // Sets the dialog's result and ends it, so exec returns it: the second answer gives 202.
    done(kFirstAnswer + answer);
}

// Only a left-button release on one of the three labels is handled, and it is consumed. Every
// other event goes to QDialog.
bool TFirstDecisionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (std::size_t i = 0; i < Labels.size(); ++i) {
            if (watched == Labels.at(i)) {
                Choose(static_cast<int>(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The council waits for an answer: the window closes only by choosing one.
void TFirstDecisionForm::reject() {
}

void TFirstDecisionForm::closeEvent(QCloseEvent* event) {
    // Until an answer has set the result to 201 or more, a close request is refused.
    if (result() < kFirstAnswer) {
        event->ignore();
    }
}
