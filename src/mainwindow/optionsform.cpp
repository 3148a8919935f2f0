// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/optionsform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The archive window's rust red around a sheet of parchment, dark brown writing.
const QString kStyle = QStringLiteral(
    "TOptionsForm { background: #bf3f00; }"
    "QLabel#title { color: #f4e6c8; font-family: 'Times New Roman'; font-size: 24px;"
    "  font-weight: bold; }"
    "QFrame#sheet { background: #f4e6c8; border: 2px solid #401800; border-radius: 6px; }"
    "QFrame#sheet QLabel, QFrame#sheet QCheckBox, QFrame#sheet QRadioButton {"
    "  color: #2a1000; font-family: Arial; font-size: 15px; }"
    "QLabel[heading=\"true\"] { font-family: 'Times New Roman'; font-size: 17px;"
    "  font-weight: bold; }"
    "QSlider { min-height: 22px; }"
    "QSlider::groove:horizontal { height: 6px; background: #c8a878; border-radius: 3px; }"
    "QSlider::sub-page:horizontal { background: #8a3a10; border-radius: 3px; }"
    "QSlider::handle:horizontal { width: 16px; margin: -6px 0; border-radius: 8px;"
    "  background: #bf3f00; border: 2px solid #401800; }"
    "QSlider::handle:horizontal:focus { border-color: #f0c040; }"
    "QPushButton { font-family: Arial; font-size: 15px; font-weight: bold; color: #2a1000;"
    "  background: #f4d9a8; border: 2px solid #401800; border-radius: 5px; padding: 4px 18px; }"
    "QPushButton:focus { border-color: #f0c040; }"
    "QPushButton:pressed { background: #e8c080; }");

// Marks the label with the "heading" property, which the style sheet's QLabel[heading="true"] rule
// matches to give it the larger bold serif font; nothing else sets this property.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("heading", true);
    return label;
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Innstillinger"));
    setObjectName(QStringLiteral("options"));
    // The style sheet is set on the dialog, so its selectors (the #title and #sheet object names,
    // the heading property) reach every child created below.
    setStyleSheet(kStyle);

    auto* title = new QLabel(QStringLiteral("Innstillinger"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);

    auto* sheet = new QFrame(this);
    sheet->setObjectName(QStringLiteral("sheet"));
    // Built on the sheet, so grid->parentWidget() in VolumeRow returns the sheet and every row's
    // widgets become the sheet's children.
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(16, 12, 16, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    grid->addWidget(Heading(QStringLiteral("Lyd"), sheet), 0, 0, 1, 3);
    MusicSlider = VolumeRow(grid, QStringLiteral("Musikk og lyder fra bygda"), 1);
    SpeechSlider = VolumeRow(grid, QStringLiteral("Tale"), 2);
    EffectsSlider = VolumeRow(grid, QStringLiteral("Lydeffekter"), 3);
    CbMute = new QCheckBox(QStringLiteral("Slå av all lyd (M)"), sheet);
    grid->addWidget(CbMute, 4, 0, 1, 3);

    grid->addWidget(Heading(QStringLiteral("Skjerm"), sheet), 5, 0, 1, 3);
    RbFullScreen = new QRadioButton(QStringLiteral("Fyll hele skjermen"), sheet);
    RbWindow = new QRadioButton(QStringLiteral("Spill i et vindu"), sheet);
    // A QButtonGroup is exclusive by default, so checking one of the two buttons unchecks the
    // other; once SetOptions has run, exactly one of them is checked.
    auto* screenChoice = new QButtonGroup(this);
    screenChoice->addButton(RbFullScreen);
    screenChoice->addButton(RbWindow);
    grid->addWidget(RbFullScreen, 6, 0, 1, 3);
    grid->addWidget(RbWindow, 7, 0, 1, 3);

    grid->addWidget(Heading(QStringLiteral("Lagring"), sheet), 8, 0, 1, 3);
    CbAutosave = new QCheckBox(QStringLiteral("Lagre spillet automatisk hver årstid"), sheet);
    CbAutosave->setToolTip(
        QStringLiteral("Spillet lagres som «Autolagring» i mappa for lagrede spill."));
    grid->addWidget(CbAutosave, 9, 0, 1, 3);

    BtnClose = new QPushButton(QStringLiteral("OK"), this);
    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(sheet);
    layout->addWidget(BtnClose, 0, Qt::AlignHCenter);
    // Set after all rows are in the layout so the size hint covers them; the width is at least
    // 440, so a hint of 380 × 300 gives a fixed 440 × 300.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    // Connected only after every widget exists; the sliders connect themselves inside VolumeRow.
    for (QCheckBox* box : {CbMute, CbAutosave}) {
        connect(box, &QCheckBox::toggled, this, &TOptionsForm::Changed);
    }
    // Only the full-screen button is connected: choosing the window button unchecks it in the
    // exclusive group, so each switch sends one toggled signal and one change, not two.
    connect(RbFullScreen, &QRadioButton::toggled, this, &TOptionsForm::Changed);
    // Called last, after the connections, so the widgets and the percentage labels show the
    // defaults while filling_ keeps OptionsChanged from being sent.
    SetOptions(TOptions{});
}

QSlider* TOptionsForm::VolumeRow(QGridLayout* grid, const QString& text, int row) {
    QWidget* const sheet = grid->parentWidget();
    auto* label = new QLabel(text, sheet);
    auto* slider = new QSlider(Qt::Horizontal, sheet);
    // Volumes are percentages from 0 to 100; arrow keys move by 5 and Page Up/Down by 10.
    slider->setRange(0, 100);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setMinimumWidth(150);
    slider->setAccessibleName(text);
    auto* value = new QLabel(sheet);
    // Wide enough for the longest text, "100 %", plus 8 pixels, so the column does not change
    // width as the value moves between "5 %" and "100 %".
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 8);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The slider is still at 0 here, so the label reads "0 %" until SetOptions moves the slider.
    value->setText(QStringLiteral("%1 %").arg(slider->value()));
    label->setBuddy(slider);
    // The percentage text is updated before the filling_ check in Changed, so it follows the
    // slider even while SetOptions fills the window.
    connect(slider, &QSlider::valueChanged, this, [this, value](int percent) {
        value->setText(QStringLiteral("%1 %").arg(percent));
        Changed();
    });
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(value, row, 2);
    return slider;
}

void TOptionsForm::SetOptions(const TOptions& options) {
    // Each setter below can fire toggled or valueChanged, and that reaches Changed; filling_ makes
    // Changed ignore those signals until every widget has been set.
    filling_ = true;
    MusicSlider->setValue(options.MusicVolume);
    SpeechSlider->setValue(options.SpeechVolume);
    EffectsSlider->setValue(options.EffectsVolume);
    CbMute->setChecked(options.Muted);
    RbFullScreen->setChecked(options.FullScreen);
    RbWindow->setChecked(!options.FullScreen);
    CbAutosave->setChecked(options.Autosave);
    filling_ = false;
}

TOptions TOptionsForm::Options() const {
    TOptions o;
    o.MusicVolume = MusicSlider->value();
    o.SpeechVolume = SpeechSlider->value();
    o.EffectsVolume = EffectsSlider->value();
    o.Muted = CbMute->isChecked();
    // The window button is not read: in the exclusive group it is always the opposite of the
    // full-screen button.
    o.FullScreen = RbFullScreen->isChecked();
    o.Autosave = CbAutosave->isChecked();
    return o;
}

// Each change sends the whole set of options read from the widgets, not only the field that moved.
void TOptionsForm::Changed() {
    if (!filling_) {
        emit OptionsChanged(Options());
    }
}
