// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/seasoninfoform.h"

#include "controls/gamepicture.h"
#include "controls/imagelist.h"
#include "controls/transparentimage.h"
#include "screens/seasonreport.h"
#include "village/seasonchangeinfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The colour passed to LoadImageList for both lists of small figures.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// A wrapped label without text; Fill sets the text later.
QLabel* Sentence(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

// Stacks an optional heading widget, the picture and the sentence inside a titled box.
QGroupBox* Group(const QString& title, QWidget* parent, QWidget* header, QWidget* picture,
                 QLabel* sentence) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    if (header != nullptr) {
        layout->addWidget(header);
    }
    layout->addWidget(picture);
    layout->addWidget(sentence);
    return group;
}

// Column headings placed over the rows of small persons.
QWidget* Headings(QWidget* parent, const QStringList& texts, bool stacked) {
    auto* box = new QWidget(parent);
    // Stacked headings stand one above another, beside the three rows of dead persons. Otherwise
    // they are placed every 104 px on one 16 px line, which matches the boys' and girls' columns
    // at x 0 and 104 in DrawPictures.
    if (stacked) {
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const QString& text : texts) {
            layout->addWidget(new QLabel(text, box));
        }
    } else {
        box->setFixedHeight(16);
        int x = 0;
        for (const QString& text : texts) {
            auto* label = new QLabel(text, box);
            label->move(x, 0);
            x += 104;
        }
    }
    return box;
}

// The canvas is filled with the window colour (the tooltip base set in the constructor), so the
// space around the figures matches the form.
QImage BlankCanvas(const QWidget* control) {
    QImage image = NewCanvas(control->size());
    image.fill(control->palette().color(QPalette::Window));
    return image;
}

} // namespace

// Both lists of small figures are loaded once here and reused by every Fill. The cattle list's
// order (cow, pig, sheep, hen) is the index k that DrawPictures uses for both the picture and its
// row.
TSeasonInfoForm::TSeasonInfoForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), BirthLabel(Sentence(this)),
      DeathLabel(Sentence(this)), CattleBirthLabel(Sentence(this)),
      CattleDeathLabel(Sentence(this)), FoodLabel(Sentence(this)), FodderLabel(Sentence(this)),
      ReasonLabel(Sentence(this)), BornHumanImage(new TCustomImage(this)),
      DeadHumanImage(new TCustomImage(this)), BornCattleImage(new TTransparentImage(this)),
      DeadCattleImage(new TTransparentImage(this)),
      smallHumans_(LoadImageList(kMagenta, {QStringLiteral("smallhuman")})),
      smallCattle_(
          LoadImageList(kMagenta, {QStringLiteral("smallcow"), QStringLiteral("smallpig"),
                                   QStringLiteral("smallsheep"), QStringLiteral("smallhen")})) {
    setWindowTitle(QStringLiteral("Dette hendte..."));
    QPalette info = palette();
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::WindowText, info.color(QPalette::ToolTipText));
    setPalette(info);
    setAutoFillBackground(true);

    // The sizes fit the drawing: one row of 16 px for births, three rows of 16 px (48) for deaths,
    // and four rows of 14 px (56) for each kind of animal.
    BornHumanImage->setFixedSize(208, 16);
    DeadHumanImage->setFixedSize(360, 48);
    BornCattleImage->setFixedSize(360, 56);
    DeadCattleImage->setFixedSize(360, 56);
    for (QLabel* label : {BirthLabel, DeathLabel, CattleBirthLabel, CattleDeathLabel, FoodLabel,
                          FodderLabel, ReasonLabel}) {
        // This minimum width is also the width Fill uses to work out each sentence's height.
        label->setMinimumWidth(360);
    }
    QFont bold = ReasonLabel->font();
    bold.setBold(true);
    ReasonLabel->setFont(bold);

    // The groups lie in a sheet that scrolls when the screen is lower than the report: the
    // game's screen is only 480 high when the game fills a wide screen.
    auto* sheet = new QWidget(this);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(
        Group(QStringLiteral("Fødte barn"), this,
              Headings(this, {QStringLiteral("Gutter"), QStringLiteral("Jenter")}, false),
              BornHumanImage, BirthLabel));
    layout->addWidget(
        Group(QStringLiteral("Fødte dyr"), this, nullptr, BornCattleImage, CattleBirthLabel));
    layout->addWidget(
        Group(QStringLiteral("Døde dyr"), this, nullptr, DeadCattleImage, CattleDeathLabel));
    auto* deadPeople = new QWidget(this);
    auto* deadRow = new QHBoxLayout(deadPeople);
    deadRow->setContentsMargins(0, 0, 0, 0);
    deadRow->addWidget(Headings(
        this, {QStringLiteral("Gamle"), QStringLiteral("Voksne"), QStringLiteral("Barn")}, true));
    deadRow->addWidget(DeadHumanImage, 1);
    layout->addWidget(
        Group(QStringLiteral("Døde mennesker"), this, nullptr, deadPeople, DeathLabel));
    auto* food = new QGroupBox(QStringLiteral("Mat og fôr"), this);
    auto* foodLayout = new QVBoxLayout(food);
    foodLayout->addWidget(FoodLabel);
    foodLayout->addWidget(FodderLabel);
    layout->addWidget(food);
    layout->addWidget(ReasonLabel);
    // The sheet never scrolls sideways; FitToScreen makes the scroll area as wide as the sheet
    // plus any vertical bar.
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(sheet);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    close_ = new QPushButton(QStringLiteral("Lukk"), this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(close_, 0, Qt::AlignHCenter);
    // The space under the button equals the sheet's bottom margin, so the button has the same
    // margin as the groups.
    outer->addSpacing(layout->contentsMargins().bottom());
}

TSeasonInfoForm::~TSeasonInfoForm() = default;

void TSeasonInfoForm::Fill(const TSeasonChangeInfo& record) {
    // Only the address is kept, not a copy, so the record must outlive this use of the form.
    record_ = &record;
    const TSeasonReport report = MakeSeasonReport(record);
    setWindowTitle(report.Caption);
    BirthLabel->setText(report.Births);
    DeathLabel->setText(report.Deaths);
    CattleBirthLabel->setText(report.AnimalBirths);
    CattleDeathLabel->setText(report.AnimalDeaths);
    FoodLabel->setText(report.Food);
    FodderLabel->setText(report.Fodder);
    // Fodder and reason sentences are hidden when empty, so they leave no gap.
    FodderLabel->setVisible(!report.Fodder.isEmpty());
    ReasonLabel->setText(report.Reason);
    ReasonLabel->setVisible(!report.Reason.isEmpty());
    // A window does not grow for the height its wrapped lines need at its width, so each
    // sentence asks for the height it needs at its narrowest.
    for (QLabel* label : {BirthLabel, DeathLabel, CattleBirthLabel, CattleDeathLabel, FoodLabel,
                          FodderLabel, ReasonLabel}) {
        // An empty label has no height for a width (-1).
        label->setMinimumHeight(std::max(0, label->heightForWidth(label->minimumWidth())));
    }
    // Fitting must follow the minimum heights set above, because the sheet's size hint is measured
    // from them.
    FitToScreen();
    DrawPictures(record);
}

// Example: a sheet 700 high, available height 600, `below` 80 and a margin of 20 give room 500.
// Then shown is min(700, max(500, kSmallestSheet)). With a smaller floor the area is 500 high and
// widened by the scroll bar, so the bar does not take space from the sheet.
void TSeasonInfoForm::FitToScreen() {
    QWidget* sheet = scroll_->widget();
    sheet->adjustSize();
    const QSize whole = sheet->sizeHint();
    // The button below the sheet, the spacing around it and the window's frame.
    const int below = close_->sizeHint().height() + 3 * layout()->spacing() +
                      scroll_->widget()->layout()->contentsMargins().bottom() + kFrameAllowance;
    // The parent's screen is preferred, so the form fits the screen the game window is on.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    // Without a screen the whole sheet is shown and no scroll bar is added.
    const int room = screen != nullptr ? screen->availableSize().height() - below - kScreenMargin
                                       : whole.height();
    // kSmallestSheet is a floor that holds even when the screen has less room.
    const int shown = std::min(whole.height(), std::max(room, kSmallestSheet));
    const int bar = shown < whole.height() ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    scroll_->setFixedSize(whole.width() + bar, shown);
    // Refits the dialog to the new scroll area plus the button below it.
    adjustSize();
}

void TSeasonInfoForm::DrawPictures(const TSeasonChangeInfo& record) {
    {
        QImage image = BlankCanvas(BornHumanImage);
        QPainter painter(&image);
        // Boys are drawn from x 0 and girls from x 104, 12 px apart, all with figure 0.
        for (int i = 0; i < record.Births(sxMale); ++i) {
            smallHumans_->Draw(painter, 12 * i, 0, 0);
        }
        for (int i = 0; i < record.Births(sxFemale); ++i) {
            smallHumans_->Draw(painter, 104 + 12 * i, 0, 0);
        }
        painter.end();
        BornHumanImage->SetPicture(image);
    }
    {
        // Rows: the old, the adults, the young (newborns, small children and children).
        const int rows[3] = {record.Deaths(acOld), record.Deaths(acAdult),
                             record.Deaths(acNewborn) + record.Deaths(acSmallChild) +
                                 record.Deaths(acChild)};
        QImage image = BlankCanvas(DeadHumanImage);
        QPainter painter(&image);
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < rows[row]; ++i) {
                // Each row of dead persons is 16 px below the one above it, in the order old,
                // adults, young.
                smallHumans_->Draw(painter, 12 * i, 16 * row, 0);
            }
        }
        painter.end();
        DeadHumanImage->SetPicture(image);
    }
    for (const bool born : {true, false}) {
        TTransparentImage* control = born ? BornCattleImage : DeadCattleImage;
        QImage image = BlankCanvas(control);
        QPainter painter(&image);
        for (int k = 0; k < 4; ++k) {
            const int n = born ? record.AnimalsBorn(k) : record.AnimalsDied(k);
            for (int i = 0; i < n; ++i) {
                // `k` picks both the picture and the row (y = 14·k). The x position repeats every
                // 100 animals; for example, three sheep (k = 2) are drawn at x 0, 16 and 32, y 28.
                smallCattle_->Draw(painter, 16 * (i % 100), 14 * k, k);
            }
        }
        painter.end();
        control->SetPicture(image);
    }
}
