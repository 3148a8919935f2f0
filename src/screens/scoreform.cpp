// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/scoreform.h"

#include "platform/errors.h"
#include "screens/scorelist.h"
#include "settings/settings.h"
#include "village/village.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Label1's text is only a placeholder until Prepare writes the score.
TScoreForm::TScoreForm(QWidget* parent)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("Du fikk %d poeng."), this)),
      Label2(new QLabel(QStringLiteral("Gratulerer! Du har kommet med på topplisten."), this)),
      Label3(new QLabel(QStringLiteral("De ti mest fremgangsrike høvdingene"), this)),
      Memo1(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Topplistan"));
    QFont big = Label1->font();
    big.setBold(true);
    // Scales whichever font unit is set, pixels or points, by 13/10; for example, 20 px becomes 26
    // px.
    if (big.pixelSize() > 0) {
        big.setPixelSize(big.pixelSize() * 13 / 10);
    } else {
        big.setPointSizeF(big.pointSizeF() * 1.3);
    }
    Label1->setFont(big);
    Memo1->setReadOnly(true);
    // The columns of the list line up only in a fixed-pitch font.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The list gets the button colour as its base, so the read-only text reads as part of the
    // window and not as a field to type in.
    QPalette face = Memo1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    Memo1->setPalette(face);
    Memo1->setFixedSize(340, 190);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Memo1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

bool TScoreForm::Prepare(const TVillage& village) {
    const int score = village.Score();
    Label1->setText(QStringLiteral("Du fikk %1 poeng.").arg(score));
    TScoreList list;
    bool entered = false;
    try {
        // If writing throws, `entered` stays false and Label2 hides. `list` still holds whatever
        // UpdateScoreFile had put in it before the failure.
        entered = UpdateScoreFile(Settings().GamePath, Settings().ChieftainName, score, list);
    } catch (const EError&) {
        // An unwritable saved-games folder costs the list its update, not the game its end.
    }
    Label2->setVisible(entered);
    // Always ten lines, with empty places shown as score 0 and no name.
    Memo1->setPlainText(list.Lines().join(QLatin1Char('\n')));
    return entered;
}

void TScoreForm::ShowScore(const TVillage& village) {
    Prepare(village);
    // The dialog's result is not used; the window only shows the list.
    exec();
}
