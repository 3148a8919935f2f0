// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/villagestatusform.h"

#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/imagelist.h"
#include "screens/gauge.h"
#include "village/village.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);
// The left edge of the people and animal pictures; the row titles and numbers sit in the strip to
// the left of it.
constexpr int kPictureX = 64;
constexpr QSize kPictureSize(196, 212);

QLabel* Text(const QString& text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    return label;
}

// A filled, boxed bar in one gauge column. Its y and height here are only a start: SetGauge
// replaces both from the gauge value, and keeps x and width.
QFrame* Shape(QWidget* parent, int x, const QColor& colour) {
    auto* shape = new QFrame(parent);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(p);
    shape->setGeometry(x, 134, 18, 106);
    return shape;
}

// A blank picture the size of the control, filled with the page's button colour so that the drawn
// picture blends into its tab.
QImage NewPage(const TCustomImage* control) {
    QImage image = NewCanvas(control->size());
    image.fill(control->palette().color(QPalette::Button));
    return image;
}

} // namespace

// The image list holds the four animal kinds at indices 0 to 3 and the small person at index 4;
// DrawAnimals and DrawPeople draw by those indices.
TVillageStatusForm::TVillageStatusForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      smallCattle_(
          LoadImageList(kMagenta, {QStringLiteral("smallcow"), QStringLiteral("smallpig"),
                                   QStringLiteral("smallsheep"), QStringLiteral("smallhen"),
                                   QStringLiteral("smallperson")})) {
    setWindowTitle(QStringLiteral("Slik ligger det an..."));
    setFixedSize(558, 330);

    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    status->setGeometry(8, 8, 262, 280);
    // Each bar stands beside its scale picture, which reaches from the top of a bar at 1
    // (y 78) to the common bottom (y 240).
    const QStringList titles = {QStringLiteral("Byen"), QStringLiteral("Høvding"),
                                QStringLiteral("Handel")};
    const QColor colours[] = {QColor(0x3c, 0x9a, 0x3c), QColor(0x2f, 0x6f, 0xc8),
                              QColor(0xd8, 0xa0, 0x20)};
    QFrame** shapes[] = {&VillageShape, &ChiefShape, &TradeShape};
    for (int i = 0; i < 3; ++i) {
        // The three columns start at x 8, 92 and 176. Each bar is placed 62 pixels right of its
        // scale picture.
        const int x = 8 + 84 * i;
        auto* picture = new TCustomImage(status);
        picture->setGeometry(x, 72, 60, 170);
        picture->LoadPicture(QStringLiteral("scale.bmp"));
        *shapes[i] = Shape(status, x + 62, colours[i]);
        auto* title = Text(titles.at(i), status, x, 248);
        title->setFixedWidth(80);
        title->setAlignment(Qt::AlignHCenter);
    }

    Pages = new QTabWidget(this);
    Pages->setGeometry(278, 8, 272, 280);

    // The pages are made without a parent; addTab gives them to the tab widget.
    auto* people = new QWidget;
    HumanImage = new TCustomImage(people);
    HumanImage->setGeometry(kPictureX, 4, kPictureSize.width(), kPictureSize.height());
    const QStringList rows = {QStringLiteral("Gamle"), QStringLiteral("Menn"),
                              QStringLiteral("Kvinner"), QStringLiteral("Barn"),
                              QStringLiteral("Nyfødte")};
    QLabel** numbers[] = {&ElderLabel, &MenLabel, &WomenLabel, &ChildLabel, &InfantLabel};
    // Each person row is 40 pixels high, with the title above the number. DrawPeople uses the same
    // 40-pixel bands, so each row of figures sits beside its label.
    for (int row = 0; row < rows.size(); ++row) {
        Text(rows.at(row), people, 4, 4 + 40 * row);
        *numbers[row] = Text(QString(), people, 4, 20 + 40 * row);
        (*numbers[row])->setMinimumWidth(56);
    }
    Pages->addTab(people, QStringLiteral("Mennesker"));

    auto* animals = new QWidget;
    CattleImage = new TCustomImage(animals);
    CattleImage->setGeometry(kPictureX, 4, kPictureSize.width(), kPictureSize.height());
    QLabel** counts[] = {&CowLabel, &PigLabel, &SheepLabel, &HenLabel};
    const QStringList kinds = {QStringLiteral("Kyr"), QStringLiteral("Griser"),
                               QStringLiteral("Sauer"), QStringLiteral("Høns")};
    // Animal rows are 48 pixels apart, to match the 48 k + 32 base line that DrawAnimals draws
    // each kind on.
    for (int k = 0; k < 4; ++k) {
        Text(kinds.at(k), animals, 4, 4 + 48 * k + 16);
        *counts[k] = Text(QString(), animals, 4, 4 + 48 * k + 32);
        (*counts[k])->setMinimumWidth(56);
    }
    Pages->addTab(animals, QStringLiteral("Dyr"));

    auto* goods = new QWidget;
    Text(QStringLiteral("Behov"), goods, 8, 4);
    // Placed at x 88, the same x at which DrawGoods starts the surplus column (image x 8 plus 80).
    Text(QStringLiteral("Overskudd"), goods, 8 + 80, 4);
    TradeImage = new TCustomImage(goods);
    TradeImage->setGeometry(8, 24, 252, 160);
    Pages->addTab(goods, QStringLiteral("Handel"));

    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    close->setGeometry(236, 294, 86, 28);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    ChronicleButton = new QPushButton(QStringLiteral("Krønike"), this);
    ChronicleButton->setGeometry(140, 294, 86, 28);
    connect(ChronicleButton, &QPushButton::clicked, this, &TVillageStatusForm::ChronicleRequested);

    // The bars start at the middle value until the caller sets real values.
    SetVillageValue(0.5L);
    SetChiefValue(0.5L);
    SetTradeValue(0.5L);
    // The pictures of people, animals and goods are painted at the game's scale.
    RedrawOnScaleChange(this, [this] {
        if (isVisible()) {
            Fill();
        }
    });
}

TVillageStatusForm::~TVillageStatusForm() = default;

// GaugeGeometry turns the value and the group box's top content edge into the bar's top and
// height.
void TVillageStatusForm::SetGauge(QFrame* shape, long double value) {
    // The bar stays in the "Status" box, under its title.
    const TGaugeGeometry g = GaugeGeometry(value, shape->parentWidget()->contentsRect().top());
    shape->hide();
    shape->setGeometry(shape->x(), g.Top, shape->width(), g.Height);
    shape->show();
}

void TVillageStatusForm::SetVillageValue(long double value) {
    villageValue_ = value;
    SetGauge(VillageShape, value);
}

void TVillageStatusForm::SetChiefValue(long double value) {
    chiefValue_ = value;
    SetGauge(ChiefShape, value);
}

void TVillageStatusForm::SetTradeValue(long double value) {
    tradeValue_ = value;
    SetGauge(TradeShape, value);
}

void TVillageStatusForm::Fill() {
    // With no village set, the labels and pictures keep their contents. Every Draw method reads
    // village_ without a check, so Fill is where the guard is made.
    if (village_ == nullptr) {
        return;
    }
    const auto number = [](int n) { return QStringLiteral("(%1)").arg(n); };
    ElderLabel->setText(number(village_->OldCount()));
    MenLabel->setText(number(village_->MenCount()));
    WomenLabel->setText(number(village_->WomenCount()));
    // Children and small children share one label, matching the fourth row of figures in
    // DrawPeople.
    ChildLabel->setText(number(village_->ChildCount() + village_->SmallChildCount()));
    InfantLabel->setText(number(village_->NewbornCount()));
    CowLabel->setText(QString::number(village_->Animals[akCow]));
    PigLabel->setText(QString::number(village_->Animals[akPig]));
    SheepLabel->setText(QString::number(village_->Animals[akSheep]));
    HenLabel->setText(QString::number(village_->Animals[akHen]));
    DrawGoods();
    DrawAnimals();
    DrawPeople();
}

void TVillageStatusForm::DrawPeople() {
    QImage image = NewPage(HumanImage);
    QPainter painter(&image);
    const int columns = std::max(1, HumanImage->width() / 12);
    const int rows[5] = {village_->OldCount(), village_->MenCount(), village_->WomenCount(),
                         village_->ChildCount() + village_->SmallChildCount(),
                         village_->NewbornCount()};
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Index 4 of the image list is the small person.
            smallCattle_->Draw(painter, 12 * (i % columns), 12 * (i / columns) + 40 * row, 4);
        }
    }
    painter.end();
    HumanImage->SetPicture(image);
}

void TVillageStatusForm::DrawAnimals() {
    QImage image = NewPage(CattleImage);
    QPainter painter(&image);
    // Animals are 16 pixels apart, so 196 pixels give 12 per line. The 13th animal of a kind goes
    // back to x 0 and is drawn 10 pixels higher.
    const int columns = std::max(1, CattleImage->width() / 16);
    for (int k = 0; k < kAnimalKindCount; ++k) {
        // Extra rows of a large herd go upwards.
        for (int i = 0; i < village_->Animals[static_cast<std::size_t>(k)]; ++i) {
            smallCattle_->Draw(painter, 16 * (i % columns), 48 * k + 32 - 10 * (i / columns), k);
        }
    }
    painter.end();
    CattleImage->SetPicture(image);
}

void TVillageStatusForm::DrawGoods() {
    QImage image = NewPage(TradeImage);
    QPainter painter(&image);
    for (int g = 0; g < kGoodsKindCount; ++g) {
        const auto kind = static_cast<TGoodsKind>(g);
        // The goods held and the goods demanded decide, for each kind, how many icons are drawn
        // and how many gaps are marked.
        const int held = village_->Trade.Amount(kind);
        const int needed = village_->Trade.Demand(kind);
        // Without goods images from the main window, no icons are drawn and only the red shortfall
        // marks appear.
        for (int i = 0; i < held && goodsImages_ != nullptr; ++i) {
            // Inside the need from the left, the surplus in its own column further right.
            const int x = i < needed ? 20 * i : 20 * (i - needed + 4);
            // Example: a need of 2 with 5 held puts icons at x 0 and 20, then the surplus at 80,
            // 100 and 120. Each goods kind has its own row, 26 pixels apart.
            goodsImages_->Draw(painter, x, 26 * g, g);
        }
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        // Each missing unit up to the need gets a small red square in the slot its icon would
        // fill. Example: 1 held of 3 needed marks slots 1 and 2.
        for (int i = held; i < needed; ++i) {
            painter.drawRect(
                QRect(QPoint(20 * i + 7, 26 * g + 10), QPoint(20 * i + 12, 26 * g + 15)));
        }
    }
    painter.end();
    TradeImage->SetPicture(image);
}
