// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: the new game, the season change and the chieftain's judgement.
#include "game/chieftainrating.h"
#include "mainwindow/mainform.h"

#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/imagelist.h"
#include "controls/picturebutton.h"
#include "controls/zoneimage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "screens/popupform.h"
#include "screens/popupslot.h"
#include "screens/scoreform.h"
#include "screens/seasdlg.h"
#include "screens/seasoninfoform.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The setting and the name are joined as they are, with no separator added; "boo.wav" becomes
// ResolvePath(SoundPath + "boo.wav").
QString SoundFile(const QString& name) {
    return ResolvePath(Settings().SoundPath + name);
}

} // namespace

// A new game and its screen -----------------------------------------------------------------

void TMainForm::SetVillage(std::unique_ptr<TVillage> village) {
    // village_ refers to the controller's own slot, so the window sees the new village at once
    // without keeping a second owner.
    controller_.SetVillage(std::move(village));
}

void TMainForm::StartNewGame(int country) {
    controller_.NewGame(country);
    // NewGame must have filled the village slot, because BeginGame and the calls it makes
    // dereference village_.
    BeginGame();
}

void TMainForm::BeginGame() {
    game_.SpecialState = ssNone;
    // Tokens are built before ResetSeasonScreen arranges the slaughter pen, and the game is shown
    // before the status icon reads the rating.
    Screens().BuildTokens(*village_);
    ResetSeasonScreen();
    game_.IntroStep = isAccepted;
    ShowGame();
    ShowStatusIcon();
}

void TMainForm::ShowGame() {
    introTextPanel2_->hide();
    introLabel2_->clear();
    introPanel_->hide();
    UpdateStatusCaption();
    pageControl_->setCurrentWidget(mainPage_);
    mainPanel_->show();
    // Both sound channels are stopped before StartSeasonSounds, which plays only on channels 1 and
    // 2.
    StopChannel(1);
    StopChannel(2);
    StartSeasonSounds();
}

void TMainForm::UpdateStatusCaption() {
    if (village_ != nullptr) {
        statusBitBtn_->setText(SeasonYearCaptions.at(village_->Season) + QStringLiteral(" ") +
                               QString::number(village_->Year));
    }
}

void TMainForm::LoadVillagePicture() {
    villageImage_->LoadPicture(SeasonPictures.at(village_->Season));
}

void TMainForm::SetZoneMask(const QString& name) {
    try {
        // A missing file is caught before the general EError so that it passes without a word,
        // while any other EError from the mask is shown to the player.
        villageImage_->SetMaskFile(ResolvePath(Settings().PicsPath + name));
    } catch (const EFileOpenError&) {
        // A missing mask is like a missing picture: the picture simply has no zones.
    } catch (const EError& e) {
        ShowMessage(e.Message()); // a damaged mask: no zones either, and the player is told
    }
}

void TMainForm::ResetSeasonScreen() {
    Screens().ArrangeSlaughterPen();
    LoadVillagePicture();
    SetZoneMask(QStringLiteral("village.map"));
    game_.Indoors = false;
    Screens().SetCouncilBackground(ResolvePath(
        Settings().PicsPath + (village_->Season == ssWinter ? QStringLiteral("WConsult.bmp")
                                                            : QStringLiteral("Consult.bmp"))));
    // The season begins after the picture, the mask and the council background have been set for
    // it; the four buttons then stay hidden until the council (OnAllAdvised shows three) or the
    // season change (the trade button) brings them back.
    controller_.BeginSeason();
    for (TPictureButton* button : {btnWork_, btnSlakt_, btnBeslut_, btnTrade_}) {
        button->hide();
    }
    pageControl_->setCurrentWidget(mainPage_);
}

// Rating and status --------------------------------------------------------------------------

long double TMainForm::ChieftainRating(bool includeTrade) const {
    return controller_.Rating(includeTrade);
}

void TMainForm::ShowStatusIcon() {
    statusIcon_ = StatusIconIndex(ChieftainRating(true));
    const QPixmap& icon = StatusImages().Item(statusIcon_);
    statusBitBtn_->setIcon(QIcon(icon));
    statusBitBtn_->setIconSize(LogicalSize(icon));
}

void TMainForm::StartSeasonSounds() {
    if (village_ == nullptr) {
        return;
    }
    // Indoors, only the hall sound plays, on channel 1, and the season sound on channel 2 is
    // stopped.
    if (game_.Indoors) {
        PlaySound(SoundFile(QStringLiteral("stereo/matsal.wav")), 1, 0, false, false);
        StopChannel(2);
        return;
    }
    // Indexed by village_->Season, so the order of the four entries must follow the season values,
    // 0 to kSeasonCount − 1.
    static const QString kSeasonSounds[kSeasonCount] = {
        QStringLiteral("stereo/höst.wav"), QStringLiteral("stereo/vinter.wav"),
        QStringLiteral("stereo/vår.wav"), QStringLiteral("stereo/sommar.wav")};
    PlaySound(SoundFile(QStringLiteral("stereo/bysorl.wav")), 1, -1000, true, false);
    PlaySound(SoundFile(kSeasonSounds[village_->Season]), 2, -1000, true, false);
}

// True only when both the council and the other decisions are done; otherwise the dialog names
// what is missing, and the season does not change.
bool TMainForm::CheckSeasonTasks() {
    QStringList missing;
    if (!game_.CouncilHeld) {
        missing.append(QStringLiteral("Hold rådsmøte"));
    }
    if (!game_.DecisionsTaken) {
        missing.append(QStringLiteral("Ta andre avgjørelser"));
    }
    if (missing.isEmpty()) {
        return true;
    }
    if (seasDlg_ == nullptr) {
        seasDlg_ = new TSeasDlg(this);
    }
    // With one task missing, value(1) returns an empty string as the second line; with both
    // missing, the council comes first.
    seasDlg_->SetTasks(missing.at(0), missing.value(1));
    RunModal(*seasDlg_);
    return false;
}

void TMainForm::OnAllAdvised() {
    btnWork_->show();
    btnSlakt_->show();
    btnBeslut_->show();
    // This is the first of the two conditions CheckSeasonTasks asks for.
    game_.CouncilHeld = true;
}

void TMainForm::OnAdvice(const QString& soundFile) {
    const QString file = SoundFile(soundFile);
    if (QFile::exists(file)) {
        PlaySound(file, 1, 0, false, false);
    }
}

// The season change ----------------------------------------------------------------------------

void TMainForm::BtnChgSeasonClick() {
    // The click sound plays before the checks, so it is heard even when the change is refused.
    PlayResponse();
    if (village_ == nullptr || !CheckSeasonTasks()) {
        return;
    }
    // EndSeason reports whether the market is open, and that alone decides whether the trade
    // button is shown this season.
    const bool marketOpen = controller_.EndSeason();
    ShowStatusIcon();
    btnWork_->hide();
    btnSlakt_->hide();
    btnBeslut_->hide();
    btnTrade_->setVisible(marketOpen);
    UpdateStatusCaption();

    {
        // The block destroys the report before FinishSeason runs.
        TSeasonInfoForm report(this);
        report.Fill(*seasonRecord_);
        RunModal(report);
    }

    const bool deposed = controller_.FinishSeason();
    if (game_.Indoors) {
        SetZoneMask(QStringLiteral("village.map"));
        game_.Indoors = false;
    }
    LoadVillagePicture();
    pageControl_->setCurrentWidget(mainPage_);

    // A deposed chieftain skips the popup, the rating, the autosave and the season sounds.
    if (deposed) {
        Depose();
        return;
    }
    // Only winter and spring switch the council background; in the other two seasons it stays as
    // it was.
    if (village_->Season == ssWinter) {
        Screens().SetCouncilBackground(
            ResolvePath(Settings().PicsPath + QStringLiteral("WConsult.bmp")));
    } else if (village_->Season == ssSpring) {
        Screens().SetCouncilBackground(
            ResolvePath(Settings().PicsPath + QStringLiteral("Consult.bmp")));
    }
    PopupSlot();
    controller_.AddSeasonRating();
    AutosaveSeason();
    StartSeasonSounds();
}

void TMainForm::PopupSlot() {
    const TSettings& s = Settings();
    // The global PopupSlot is named with :: because this member has the same name; a result of 0
    // means no popup this season.
    const int fact = ::PopupSlot(game_.PopupCounter, game_.PopupIndex,
                                 TPopupTiming{s.PopupPeriod, s.PopupRandom, s.PopupCount});
    if (fact == 0) {
        return;
    }
    if (popupForm_ == nullptr) {
        popupForm_ = new TPopupForm(this);
    }
    popupForm_->Prepare(fact, s.DataPath + QStringLiteral("popup.txt"));
    // The page is opened only when the popup is accepted and its Url is not empty; a page file
    // that does not exist is passed over silently.
    if (RunModal(*popupForm_) != QDialog::Accepted || popupForm_->Url().isEmpty()) {
        return;
    }
    const QString page = ResolvePath(s.HtmlPath + popupForm_->Url());
    if (QFile::exists(page)) {
        // As from a village zone: the village falls silent while the page is read.
        StopAllChannels();
        Screens().ShowBrowserPage(page);
    }
}

void TMainForm::Depose() {
    mainPanel_->hide();
    introPanel_->show();
    ShowDebrief(true);
    {
        // The score dialog is destroyed at the end of this block, before the tokens are freed.
        TScoreForm score(this);
        score.Prepare(*village_);
        RunModal(score);
    }
    Screens().FreeTokens();
    introImage_->LoadPicture(QStringLiteral("Notaccep.bmp"));
    introLabel2_->setText(
        QStringLiteral("Byrådet synes du har vært en dårlig høvding. De avsetter deg."));
    introTextPanel2_->show();
    // The state is set to isRejected once the rejection picture and text have been shown.
    game_.IntroStep = isRejected;
    update();
    PlaySound(SoundFile(QStringLiteral("boo.wav")), 1, 0, false, false);
}
