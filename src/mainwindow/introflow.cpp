// SPDX-License-Identifier: GPL-3.0-or-later
// The introduction: the opening picture, the story of the lost chieftain, the choice of the
// new one's name, face and country, the first decision, and the start of the new game. One
// click handler moves it on a step at a time.
#include "mainwindow/mainform.h"

#include "browser/bookmarkfile.h"
#include "browser/personalpage.h"
#include "controls/customimage.h"
#include "mainwindow/arkivform.h"
#include "platform/paths.h"
#include "screens/firstdecisionform.h"
#include "screens/firstquiz.h"
#include "screens/introform.h"
#include "screens/startgameform.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

void PlayIntroSound(const QString& name, int channel, int volume, bool loop) {
    PlaySound(ResolvePath(Settings().SoundPath + name), channel, volume, loop, false);
}

} // namespace

// Puts the introduction back at its first step, with the game panel hidden under the intro panel
// and keyboard focus on the opening picture.
void TMainForm::Start() {
    game_.IntroStep = isOpening;
    mainPanel_->hide();
    introPanel_->show();
    introImage_->setFocus();
}

// Each case runs its step and sets the next one. A click on the opening reaches isFirstCaption
// through OpeningClick, and the second caption ends in isAccepted or isRejected through
// ChooseChieftain and TakeFirstDecision. A rejection returns to isOpening. Enter and space in
// keyPressEvent also come here.
void TMainForm::IntroImageClick() {
    switch (game_.IntroStep) {
    case isOpening:
        OpeningClick();
        break;
    case isFirstCaption:
        introLabel_->setText(QStringLiteral(
            "På veien hjem ble skipet angrepet, og flere ble drept. Blant dem var høvdingen."));
        game_.IntroStep = isSecondCaption;
        update();
        PlayIntroSound(QStringLiteral("intro2.wav"), 1, 0, false);
        break;
    case isSecondCaption:
        introTextPanel_->hide();
        introLabel_->clear();
        // Ends the a2.wav loop that OpeningClick started on channel 3; only that channel is
        // stopped here.
        StopChannel(3);
        ChooseChieftain();
        break;
    case isAccepted:
        StartNewGame(game_.Country);
        break;
    case isRejected:
        ReturnToOpening();
        break;
    default:
        break;
    }
}

// Both loops start before the start window opens, so they play under it. Every outcome that does
// not set isFirstCaption leaves the step at isOpening, so the next click opens the start window
// again.
void TMainForm::OpeningClick() {
    PlayIntroSound(QStringLiteral("a1.wav"), 2, -1500, true);
    PlayIntroSound(QStringLiteral("a2.wav"), 3, -1000, true);
    int choice = 0;
    {
        TStartGameForm form(this);
        choice = RunModal(form);
    }
    switch (choice) {
    case TStartGameForm::kNewGame:
        introImage_->LoadPicture(QStringLiteral("Journey.bmp"));
        introLabel_->setText(QStringLiteral(
            "Et vikingskip kommer tilbake i slutten av august fra en reise i Vesterled."));
        introTextPanel_->show();
        game_.IntroStep = isFirstCaption;
        update();
        PlayIntroSound(QStringLiteral("intro.wav"), 1, 0, false);
        break;
    case TStartGameForm::kOpenGame:
        OpenFromIntroduction();
        break;
    case TStartGameForm::kLeave:
        ClosingSequence();
        break;
    default:
        break; // the window was closed: the opening picture stays
    }
}

void TMainForm::OpenFromIntroduction() {
    // An empty name means the choice was cancelled. Only a successful OpenGame stops channel 3.
    const QString file = ArkivForm().AskOpenFile();
    // A cancelled choice, or a file that cannot be read, leaves the opening picture.
    if (!file.isEmpty() && OpenGame(file)) {
        // The opening music would otherwise play on under the village.
        StopChannel(3);
    }
}

void TMainForm::ReturnToOpening() {
    // Stopping every channel and reloading the kept opening picture lets the next click go through
    // OpeningClick again, which restarts its two loops.
    StopAllChannels();
    introTextPanel2_->hide();
    introLabel2_->clear();
    introImage_->LoadKeptPicture(QStringLiteral("Intropic.bmp"));
    game_.IntroStep = isOpening;
}

void TMainForm::ChooseChieftain() {
    TSettings& s = Settings();
    {
        TIntroForm form(this);
        form.Prepare();
        if (RunModal(form) != QDialog::Accepted) {
            ReturnToOpening();
            return;
        }
        s.ChieftainName = form.ChieftainName();
        s.ChieftainFace = form.Face();
        game_.Country = form.Country();
    }
    PreparePersonalPage(s.ChieftainName);
    TakeFirstDecision();
}

void TMainForm::PreparePersonalPage(const QString& chieftainName) {
    TSettings& s = Settings();
    // The page path is BookmPath plus PersonalPageName of the name plus ".htm". An existing page
    // asks whether to keep it. Yes rewrites only its NAME section with SetSectionText; No, or no
    // page at all, makes one from template.htm.
    s.PersonalPage = s.BookmPath + PersonalPageName(chieftainName) + QStringLiteral(".htm");
    bool reuse = false;
    if (QFile::exists(s.PersonalPage)) {
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Spør"),
                        QStringLiteral("Navnet er i bruk fra før. Vil du bruke den hjemmesiden?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        ask.button(QMessageBox::No)->setText(QStringLiteral("Nei"));
        // The Yes and No buttons were relabelled above, but the result is still compared with
        // QMessageBox::Yes.
        reuse = RunModal(ask) == QMessageBox::Yes;
    }
    const bool written = reuse ? SetSectionText(s.PersonalPage, QStringLiteral("NAME"),
                                                PersonalPageTitle(chieftainName))
                               : CreatePersonalPage(s.DataPath + QStringLiteral("template.htm"),
                                                    s.PersonalPage, chieftainName);
    if (!written) {
        // The game goes on; only the page of bookmarks is missing.
        ShowMessage(QStringLiteral("Kunne ikke skrive hjemmesiden din: ") + s.PersonalPage);
    }
}

void TMainForm::TakeFirstDecision() {
    const TSettings& s = Settings();
    // With no quiz loaded, right stays true and the default reply is shown.
    bool right = true;
    // Without its questions the council takes the new chieftain on trust.
    QString reply = QStringLiteral("Byrådet tar imot deg som ny høvding.");
    if (const std::optional<TQuiz> quiz = LoadQuiz(s.DataPath + QStringLiteral("Correct.que"),
                                                   s.DataPath + QStringLiteral("False.que"))) {
        TFirstDecisionForm form(this);
        form.SetQuiz(*quiz);
        // The dialog's result is taken as an answer number from kFirstAnswer. For example, a
        // result of kFirstAnswer + 2 gives answer 2. Only 0 to 2 index Answers; any other result
        // shows an empty reply, while IsRight still judges the same number.
        const int chosen = RunModal(form) - TFirstDecisionForm::kFirstAnswer;
        right = quiz->IsRight(chosen);
        reply = chosen >= 0 && chosen < 3 ? quiz->Answers.at(static_cast<std::size_t>(chosen)).Reply
                                          : QString();
    }
    introImage_->LoadPicture(right ? QStringLiteral("Accepted.bmp")
                                   : QStringLiteral("Notaccep.bmp"));
    introLabel2_->setText(reply);
    introTextPanel2_->show();
    // The new step decides the next click: isAccepted starts the game in the chosen country, and
    // isRejected returns to the opening.
    game_.IntroStep = right ? isAccepted : isRejected;
    update();
    PlayIntroSound(right ? QStringLiteral("horray.wav") : QStringLiteral("Boo.wav"), 1, 0, false);
}
