// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/popupform.h"

#include "controls/customimage.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "settings/settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// "Les mer..." accepts and "Lukk" rejects, so the caller tells them apart by exec's result. The
// title bar hint set has no close button.
TPopupForm::TPopupForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      PopupImage(new TCustomImage(this)), PopupLabel(new QLabel(this)),
      MoreBtn(new QPushButton(QStringLiteral("Les mer..."), this)) {
    setWindowTitle(QStringLiteral("Morsomt å vite..."));
    PopupImage->setFixedSize(120, 120);
    PopupImage->SetCenter(true);
    auto* heading = new QLabel(QStringLiteral("Visste du at"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    // A font is set either in pixels or in points, and pixelSize() is -1 for the second kind. The
    // code scales whichever unit is set by 6/5; for example, 15 px becomes 18 px.
    if (bold.pixelSize() > 0) {
        bold.setPixelSize(bold.pixelSize() * 6 / 5);
    } else {
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    }
    heading->setFont(bold);
    PopupLabel->setWordWrap(true);
    PopupLabel->setFixedWidth(300);
    PopupLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    connect(MoreBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MoreBtn);
    buttons->addWidget(close);
    auto* layout = new QGridLayout(this);
    // The picture spans both text rows on the left, and the buttons run across the whole bottom
    // row.
    layout->addWidget(PopupImage, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(heading, 0, 1);
    layout->addWidget(PopupLabel, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

void TPopupForm::Prepare(int n, const QString& popupFile) {
    const QStringList& order = Settings().PopupOrder;
    // `n` goes through the popup order: n = 3 reads order[2]. An n outside 1..size gives a null
    // section name.
    const QString section = n >= 1 && n <= order.size() ? order.at(n - 1) : QString();
    // The file is opened on every call, so the fact is read from the file as it is now.
    const TIniFile ini(ResolvePath(popupFile));
    const QString text = ini.ReadIniString(section, QStringLiteral("TEXT"), QString());
    if (!text.isEmpty()) {
        PopupLabel->setText(text);
        // URL and BITMAP are read only for a fact with TEXT. Otherwise url_ is cleared, so a
        // missing fact never shows "Les mer..." with an old link.
        url_ = ini.ReadIniString(section, QStringLiteral("URL"), QString());
        const QString bitmap =
            ini.ReadIniString(section, QStringLiteral("BITMAP"), QString()).trimmed();
        // A fact whose picture is missing is still worth reading: it shows without one.
        if (bitmap.isEmpty()) {
            PopupImage->SetPicture(QImage());
        } else {
            PopupImage->LoadPicture(bitmap);
        }
    } else {
        url_.clear();
        PopupImage->SetPicture(QImage());
        PopupLabel->setText(QStringLiteral("Kan ikke finne node nummer ") + QString::number(n));
    }
    MoreBtn->setVisible(!url_.isEmpty());
    // Resizes the window to the new text and picture, which differ from fact to fact.
    adjustSize();
}

// Returns exec's result. After Accepted, Url() gives the page that "Les mer..." asked for.
int TPopupForm::ShowFact(int n, const QString& popupFile) {
    Prepare(n, popupFile);
    return exec();
}
