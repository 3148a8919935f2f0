// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/introform.h"

#include "controls/customimage.h"
#include "controls/gamescale.h"
#include "controls/windowplacement.h"
#include "controls/zoneimage.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// Zone numbers read from the map's mask under the pointer; MapMouseUp turns them, in this order,
// into country_ 0, 1 and 2.
constexpr int kNorwayZone = 97;
constexpr int kSwedenZone = 50;
constexpr int kDenmarkZone = 128;

// Makes a word-wrapped, top-left aligned label at a fixed place, with a pixel-sized font so the
// page layout does not change with the system's point size. The parent owns the label, and the
// label is returned so a caller can change its alignment.
QLabel* Text(QWidget* parent, const QString& text, QRect geometry, int pixelSize = 13,
             bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The first character of the text that the save files and the score list cannot hold.
QString FirstUnsavableCharacter(const QString& text) {
    // Walks the text by code point: a high surrogate with a unit after it is checked together with
    // that unit, so a character outside the basic plane is shown whole in the message. A lone
    // surrogate at the end is checked alone. The empty result means every character fits, and
    // NameOk reads it that way.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!FitsCp1252(character)) {
            return character;
        }
        i += length;
    }
    return {};
}

} // namespace

// The pages are made without a parent, and addWidget gives them to the notebook. Their index order
// (name, face, map) is the order the dialog steps through. The Build methods run only after the
// pages exist, because each one places its widgets on a page.
TIntroForm::TIntroForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      Notebook(new QStackedWidget(this)), Sida1(new QWidget), Sida2(new QWidget),
      Sida3(new QWidget) {
    setWindowTitle(QStringLiteral("Høvding"));
    Notebook->addWidget(Sida1);
    Notebook->addWidget(Sida2);
    Notebook->addWidget(Sida3);
    BuildNamePage();
    BuildFacePage();
    BuildMapPage();
}

void TIntroForm::BuildNamePage() {
    IntroImage = new TCustomImage(Sida1);
    IntroImage->setGeometry(12, 15, 140, 180);
    IntroImage->SetCenter(true);
    IntroImage->LoadPicture(QStringLiteral("IChief.bmp"));
    Text(Sida1, QStringLiteral("En ny høvding velges..."), {166, 12, 240, 24}, 17, true);
    Text(Sida1, QStringLiteral("Byrådet har valgt deg til byens nye høvding."), {166, 44, 240, 36});
    Text(Sida1, QStringLiteral("Hva heter du? Skriv navnet ditt, og trykk OK."),
         {166, 84, 240, 36});
    Text(Sida1, QStringLiteral("Jeg heter:"), {166, 134, 240, 18});
    NameEdit = new QLineEdit(Sida1);
    NameEdit->setGeometry(166, 154, 170, 26);
    // Limits typing to kNameMaxLength (30) QChar units, so NameOk never sees a longer name.
    NameEdit->setMaxLength(kNameMaxLength);
    NameOkBtn = new QPushButton(QStringLiteral("OK"), Sida1);
    NameOkBtn->setGeometry(344, 153, 62, 28);
    // The default button of the page, so Enter in the name field checks the name.
    NameOkBtn->setDefault(true);
    // Clicking or pressing Enter runs NameOk, which may keep the page open.
    connect(NameOkBtn, &QPushButton::clicked, this, &TIntroForm::NameOk);
}

void TIntroForm::BuildFacePage() {
    Text(Sida2, QStringLiteral("Hvordan vil du se ut?"), {12, 10, 249, 24}, 17, true)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image1 = new TCustomImage(Sida2);
    Image1->setGeometry(56, 42, 160, 200);
    Image1->SetCenter(true);
    FaceSB = new QScrollBar(Qt::Horizontal, Sida2);
    FaceSB->setGeometry(36, 256, 200, 20);
    // The range 0..kFaceCount-1 gives 12 positions, and ShowFace turns each into face0.bmp to
    // face11.bmp. A page step of 1 makes a click on the trough move one face, not several.
    FaceSB->setRange(0, kFaceCount - 1);
    FaceSB->setPageStep(1);
    // The picture follows the bar as it moves, and Face() later reads the same value.
    connect(FaceSB, &QScrollBar::valueChanged, this, &TIntroForm::ShowFace);
    FaceOkBtn = new QPushButton(QStringLiteral("OK"), Sida2);
    FaceOkBtn->setGeometry(105, 296, 62, 28);
    connect(FaceOkBtn, &QPushButton::clicked, this, &TIntroForm::FaceOk);
}

void TIntroForm::BuildMapPage() {
    Image2 = new TZoneImage(Sida3);
    Image2->setGeometry(8, 6, 256, 280);
    Image2->setMouseTracking(true);
    // The click is converted to the map picture's coordinates, which MapMouseUp expects.
    connect(Image2, &TCustomImage::MouseUp, this, [this](QMouseEvent* event) {
        const QPoint p = PixelUnder(*Image2, *event);
        MapMouseUp(p.x(), p.y());
    });
    // The hand shows over a country the pupil can choose.
    connect(Image2, &TCustomImage::MouseMove, this, [this](QMouseEvent* event) {
        // Without zones, every point counts as a country, because any click then closes the
        // window. PixelUnder is called once for each coordinate.
        const bool country = !mapHasZones_ || Image2->ZoneAt(PixelUnder(*Image2, *event).x(),
                                                             PixelUnder(*Image2, *event).y()) != 0;
        Image2->setCursor(country ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    Text(Sida3, QStringLiteral("Klikk på det landet du vil at byen din skal ligge i."),
         {12, 292, 249, 44}, 14, true)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Resets mayClose_, so a reused dialog again refuses to close until a country is chosen. It also
// goes back to the name page at that page's size.
void TIntroForm::Prepare() {
    mayClose_ = false;
    Notebook->setCurrentWidget(Sida1);
    SetClientSize(418, 210);
    NameEdit->setFocus();
}

// Each page has its own fixed size. The notebook is stretched to fill it, and the window is
// centred again over the game area at every page change.
void TIntroForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
    Notebook->setGeometry(0, 0, width, height);
    CentreOver(*this, GameArea(*this));
}

// Checks the trimmed name, so "  Ola " is accepted as "Ola" and a name of blanks only counts as
// empty.
void TIntroForm::NameOk() {
    const QString name = ChieftainName();
    QString problem;
    if (name.isEmpty()) {
        problem = QStringLiteral("Du må skrive navnet ditt!");
    } else if (const QString character = FirstUnsavableCharacter(name); !character.isEmpty()) {
        // The name is kept in save files and the score list, which hold only these letters.
        problem = QStringLiteral("Navnet kan ikke ha tegnet «%1». Skriv det med vanlige "
                                 "bokstaver.")
                      .arg(character);
    }
    // On a problem the page stays put and focus returns to the field, so the pupil can type again
    // at once.
    if (!problem.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Valdrask"), problem);
        NameEdit->setFocus();
        return;
    }
    // Loads the bar's current face before the page shows, because valueChanged does not fire when
    // the value has not changed. Going back later keeps the face chosen earlier.
    ShowFace(FaceSB->value());
    SetClientSize(273, 347);
    Notebook->setCurrentWidget(Sida2);
    // Moves the default button, so Enter on the face page presses the face page's OK and not the
    // hidden one.
    NameOkBtn->setDefault(false);
    FaceOkBtn->setDefault(true);
    FaceSB->setFocus();
}

void TIntroForm::ShowFace(int face) {
    Image1->LoadPicture(QStringLiteral("face%1.bmp").arg(face));
}

void TIntroForm::FaceOk() {
    // The picture and its mask are loaded again on each FaceOk. The mask path is built from the
    // settings' picture folder and then resolved.
    Image2->LoadPicture(QStringLiteral("norden.bmp"));
    try {
        Image2->SetMaskFile(ResolvePath(Settings().PicsPath + QStringLiteral("norden.map")));
        mapHasZones_ = true;
    } catch (const EError& e) {
        // Without its zones the map could never close the window; any click on it then
        // keeps the first country.
        QMessageBox::warning(this, QStringLiteral("Valdrask"), e.Message());
        mapHasZones_ = false;
    }
    FaceOkBtn->setDefault(false);
    Notebook->setCurrentWidget(Sida3);
}

void TIntroForm::MapMouseUp(int x, int y) {
    // -1 stands for "no zones". It is not 0, so the click is not ignored, and it matches no case,
    // so country_ keeps its value (0 at first). For example, a click on zone 50 sets country_ to
    // 1.
    const int zone = mapHasZones_ ? Image2->ZoneAt(x, y) : -1;
    // Zone 0 lies outside every country: the click does nothing and the window stays open.
    if (zone == 0) {
        return;
    }
    switch (zone) {
    case kNorwayZone:
        country_ = 0;
        break;
    case kSwedenZone:
        country_ = 1;
        break;
    case kDenmarkZone:
        country_ = 2;
        break;
    default:
        break; // another mark on the map keeps the country chosen so far
    }
    // Set before accept, so reject and closeEvent stop refusing from now on.
    mayClose_ = true;
    accept();
}

QString TIntroForm::ChieftainName() const {
    return NameEdit->text().trimmed();
}

int TIntroForm::Face() const {
    return FaceSB->value();
}

// Escape calls reject. While mayClose_ is false, the call is swallowed and the dialog stays open.
void TIntroForm::reject() {
    if (mayClose_) {
        QDialog::reject();
    }
}

// Covers closing from the window system, such as a keyboard shortcut. Ignoring the event keeps the
// dialog shown.
void TIntroForm::closeEvent(QCloseEvent* event) {
    if (mayClose_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}
