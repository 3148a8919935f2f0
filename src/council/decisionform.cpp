// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/decisionform.h"

#include "council/decisiongenerator.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

QFont ArialFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

// The window keeps a fixed size and stays on top. Its rows, labels and buttons are placed by pixel
// in one panel that covers the whole window.
TDecisionForm::TDecisionForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Andre avgjørelser"));
    setFixedSize(306, 351);
    // Tests or other callers may replace this message box.
    ShowMessage = [this](const QString& message) {
        QMessageBox::information(this, QStringLiteral("Valdrask"), message);
    };

    auto* panel = new QFrame(this);
    panel->setGeometry(0, 0, 306, 351);

    auto* instruction = new QLabel(
        QStringLiteral("Velg tre arbeidsoppgaver du synes burde gjøres på denne tiden av året."),
        panel);
    instruction->setGeometry(16, 4, 265, 37);
    instruction->setFont(ArialFont(13, true));
    instruction->setWordWrap(true);

    // Rows are 48 pixels apart. The check box sits 12 pixels below the top of its row's frame, and
    // row 4's frame ends at 284, just above the verdict at 288.
    for (int i = 0; i < kRowCount; ++i) {
        TRow& row = Rows_.at(static_cast<std::size_t>(i));
        row.Check = new QCheckBox(panel);
        row.Check->setGeometry(11, 60 + 48 * i, 17, 17);
        row.Check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        row.Panel = new QFrame(panel);
        row.Panel->setGeometry(32, 48 + 48 * i, 257, 44);
        row.Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row.Text = new QLabel(row.Panel);
        row.Text->setGeometry(3, 3, 241, 33);
        row.Text->setWordWrap(true);
        row.Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The comment shares the lower strip of the frame with the task text's last line and with
        // "Riktig" at the right.
        row.Comment = new QLabel(row.Panel);
        row.Comment->setGeometry(3, 28, 241, 14);
        row.Comment->setFont(ArialFont(11, false));
        SetTextColour(row.Comment, Qt::red);
        row.Right = new QLabel(QStringLiteral("Riktig"), row.Panel);
        row.Right->setGeometry(208, 27, 41, 16);
        row.Right->setAlignment(Qt::AlignRight | Qt::AlignTop);
        row.Right->setFont(ArialFont(13, true));
        SetTextColour(row.Right, QColor(0, 128, 0));
        // Clicks on the frame and its labels are caught in eventFilter, so the whole row works as
        // the check box's label.
        for (QWidget* clickable :
             {static_cast<QWidget*>(row.Panel), static_cast<QWidget*>(row.Text),
              static_cast<QWidget*>(row.Comment), static_cast<QWidget*>(row.Right)}) {
            clickable->installEventFilter(this);
        }
        // The row index is captured by value, so each lambda knows which row it serves.
        connect(row.Check, &QCheckBox::toggled, this,
                [this, i](bool checked) { RowToggled(i, checked); });
    }

    Verdict_ = new QLabel(panel);
    Verdict_->setGeometry(32, 288, 257, 16);
    Verdict_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Verdict_->setFont(ArialFont(13, false));
    SetTextColour(Verdict_, Qt::black);

    OkButton_ = new QPushButton(QStringLiteral("OK"), panel);
    OkButton_->setGeometry(40, 312, 105, 25);
    OkButton_->setDefault(true);
    CancelButton_ = new QPushButton(QStringLiteral("Avbryt"), panel);
    CancelButton_->setGeometry(168, 312, 97, 25);
    CloseButton_ = new QPushButton(QStringLiteral("Lukk"), panel);
    // Close lies over the gap between OK and Cancel. It is shown only after a confirmed choice,
    // when the other two are hidden.
    CloseButton_->setGeometry(96, 312, 105, 25);
    CloseButton_->hide();
    connect(OkButton_, &QPushButton::clicked, this, &TDecisionForm::Confirm);
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(CloseButton_, &QPushButton::clicked, this, &QDialog::accept);
    // With no generator yet, FillRows returns at once, so the rows stay empty and visible until
    // SetGenerator.
    FillRows();
}

// A null generator is stored but deals nothing, and the rows are left as they were.
void TDecisionForm::SetGenerator(TDecisionGenerator* generator) {
    Generator_ = generator;
    if (Generator_ != nullptr) {
        Generator_->Deal();
    }
    FillRows();
}

// Resets the buttons and ticks but deals no new offer. Each showing after the first presents the
// same tasks until SetGenerator or Deal is called again.
bool TDecisionForm::Execute() {
    OkButton_->show();
    CancelButton_->show();
    CloseButton_->hide();
    FillRows();
    // Reset before exec, so Cancel or closing the frame before OK returns false.
    Confirmed_ = false;
    exec();
    // Shown once a season: between showings the window and its drawing buffer are given
    // back, and the next showing makes them anew.
    destroy();
    // Closing by the frame after OK still counts: the choice was made.
    return Confirmed_;
}

void TDecisionForm::FillRows() {
    if (Generator_ == nullptr) {
        return;
    }
    const int dealt = Generator_->DealtCount();
    for (int i = 0; i < kRowCount; ++i) {
        const TRow& row = Rows_.at(static_cast<std::size_t>(i));
        // Unticking emits toggled(false), which RowToggled ignores.
        row.Check->setChecked(false);
        row.Text->setText(i < dealt ? Generator_->DealtNode(i)->Text : QString());
        row.Comment->clear();
        row.Right->hide();
        // A faulty file may offer fewer tasks; their rows are not shown.
        row.Check->setVisible(i < dealt);
        row.Panel->setVisible(i < dealt);
    }
    Verdict_->clear();
}

int TDecisionForm::TickedCount() const {
    // Counts all five rows. FillRows unticks the hidden ones, and they cannot be clicked.
    return static_cast<int>(std::count_if(Rows_.begin(), Rows_.end(),
                                          [](const TRow& row) { return row.Check->isChecked(); }));
}

int TDecisionForm::RequiredTicks() const {
    // Three ticks with a full offer. If only two tasks were dealt, both must be ticked. Without a
    // generator the count is 3.
    return Generator_ != nullptr ? std::min(3, Generator_->DealtCount()) : 3;
}

void TDecisionForm::RowToggled(int index, bool checked) {
    // The tick has already happened when this runs, so a fourth tick gives a count of 4. The limit
    // stays 3 even when fewer are required.
    if (checked && TickedCount() > 3) {
        ShowMessage(QStringLiteral("Du kan bare gjøre 3 valg!"));
        // Unticking here re-enters RowToggled with checked false, which does nothing.
        Rows_.at(static_cast<std::size_t>(index)).Check->setChecked(false);
    }
}

bool TDecisionForm::eventFilter(QObject* watched, QEvent* event) {
    // Only presses count. Returning true keeps the label from handling the click too. toggle()
    // emits toggled, so the three-tick limit applies to clicks on labels as well.
    if (event->type() == QEvent::MouseButtonPress) {
        for (const TRow& row : Rows_) {
            if (watched == row.Panel || watched == row.Text || watched == row.Comment ||
                watched == row.Right) {
                row.Check->toggle();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDecisionForm::Confirm() {
    if (Generator_ == nullptr) {
        return;
    }
    // The count must match exactly. Both fewer and more ticks are refused, and nothing else
    // changes.
    if (TickedCount() != RequiredTicks()) {
        ShowMessage(QStringLiteral("Du må gjøre 3 valg!"));
        return;
    }
    int wrong = 0;
    Score_ = 0;
    // "Riktig" shows on every dealt right task, ticked or not, so the player sees the answers.
    // Only ticked tasks add to the score.
    for (int i = 0; i < Generator_->DealtCount() && i < kRowCount; ++i) {
        const TRow& row = Rows_.at(static_cast<std::size_t>(i));
        const TDecisionNode* task = Generator_->DealtNode(i);
        row.Right->setVisible(task->IsRight);
        if (!row.Check->isChecked()) {
            continue;
        }
        // A right task adds 1 and a wrong one subtracts its penalty. Ticking two right tasks and a
        // wrong one with penalty 2 gives 1 + 1 - 2 = 0.
        Score_ += task->Score;
        if (!task->IsRight) {
            row.Comment->setText(task->Comment);
            ++wrong;
        }
    }
    static const std::array<QString, 3> verdicts = {
        QStringLiteral("- Du har gjort et godt valg, høvding."),
        QStringLiteral("- Valget ditt var bra, høvding."),
        QStringLiteral("- Dette var et dårlig valg, høvding."),
    };
    // No wrong ticks gives the first verdict, one gives the second, and two or three give the
    // third.
    Verdict_->setText(verdicts.at(static_cast<std::size_t>(std::min(wrong, 2))));
    Confirmed_ = true;
    OkButton_->hide();
    CancelButton_->hide();
    CloseButton_->show();
}
