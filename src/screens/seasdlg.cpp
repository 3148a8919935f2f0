// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/seasdlg.h"

#include "controls/customimage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// The standard information icon is drawn at 32 px, centred in a 48 by 48 box that spans the three
// text rows. OK runs across the bottom row.
TSeasDlg::TSeasDlg(QWidget* parent)
    : QDialog(parent), L1(new QLabel(this)), L2(new QLabel(this)), Image(new TCustomImage(this)) {
    setWindowTitle(QStringLiteral("Informasjon"));
    Image->setFixedSize(48, 48);
    Image->SetCenter(true);
    Image->SetPicture(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32).toImage());
    auto* text = new QLabel(QStringLiteral("Før du kan gå videre til neste årstid må du:"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Only the two task lines are bold; the lead sentence above them keeps the normal font.
    QFont bold = L1->font();
    bold.setBold(true);
    L1->setFont(bold);
    L2->setFont(bold);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Image, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(L1, 1, 1);
    layout->addWidget(L2, 2, 1);
    layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
}

// An empty second task leaves L2 as an empty row under the first.
void TSeasDlg::SetTasks(const QString& first, const QString& second) {
    L1->setText(first);
    L2->setText(second);
}
