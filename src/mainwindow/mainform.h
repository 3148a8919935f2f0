// SPDX-License-Identifier: GPL-3.0-or-later
// The game's main window: full screen on black, the 640 × 480 game panel centred, its four
// tab-less pages and the side panel. It owns the game's controller (the village, the season
// record, the game state and the history, and the season flow's rules) and the image lists,
// shows the game and drives the season change through the controller.
#pragma once

#include "game/gamecontroller.h"
#include "game/gameseams.h"
#include "game/gamestate.h"
#include "settings/options.h"
#include "village/history.h"

#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class TArkivForm;
class TCustomImage;
class TImageList;
class TMsgForm;
class TOptionsForm;
class TPictureButton;
class TPopupForm;
class TSeasDlg;
class TSeasonChangeInfo;
class TVillage;
class TVillageStatusForm;
class TZoneImage;

class TMainForm : public QWidget {
    Q_OBJECT
  public:
    // What the constructor prepares: everything at once, or only what the opening picture
    // needs, the rest (the sound device, the image lists) once its first frame is painted.
    enum class TStartup { All, FirstFrameFirst };

    explicit TMainForm(QWidget* parent = nullptr, TStartup startup = TStartup::All);
    ~TMainForm() override;

    static constexpr int kFirstFrameWaitMs = 3000;
    static constexpr int kPanelWidth = 640;
    static constexpr int kPanelHeight = 480;

    // The dialogs the program creates at start, after the main window, in the program
    // entry's order; they live as long as the main window.
    void CreateStartWindows();

    // Every modal dialog of the main window runs through this; tests and benchmarks may
    // replace it to answer dialogs without showing them. Returns the dialog's result.
    std::function<int(QDialog&)> ExecDialog;
    int RunModal(QDialog& dialog);

    // The screens the game runs with; without any, the null set (each part neutral).
    IGameScreens& Screens() const { return controller_.Screens(); }
    void SetScreens(IGameScreens* screens) { controller_.SetScreens(screens); }
    TGameController& Controller() { return controller_; }
    TGameState& Game() { return game_; }
    TVillage* Village() const { return village_.get(); }
    TSeasonChangeInfo& SeasonRecord() { return *seasonRecord_; }
    // Every season change of the reign so far; saved with the game.
    const TReignHistory& History() const { return history_; }

    // The first thing the program does once the window is shown: the opening picture, which
    // begins the introduction when clicked.
    void Start();
    // A new game in country 0..2: village, counters, tokens, season screen; then shown.
    void StartNewGame(int country);
    // Takes over a village (an opened game) with the village callbacks hooked.
    void SetVillage(std::unique_ptr<TVillage> village);
    // Hides the intro panel and shows the game panel on the main page with its caption.
    void ShowGame();
    // What a new and an opened game share once the village and counters are set: tokens, the
    // season's screens and council hall, the game shown.
    void BeginGame();

    // The season change and the pieces of it other screens use.
    void BtnChgSeasonClick();
    long double ChieftainRating(bool includeTrade) const;
    void ShowStatusIcon();
    void StartSeasonSounds();
    bool CheckSeasonTasks();
    void ResetSeasonScreen();
    void UpdateStatusCaption();

    // Council picture callbacks.
    void OnAllAdvised();
    void OnAdvice(const QString& soundFile);
    // The browser window became active (sounds stop) or stopped being active.
    void OnBrowserActiveChanged(bool active);

    // Navigation of the side panel.
    void BtnVillageClick();
    void CouncilBtnClick();
    void BtnSurfClick();
    void BtnWorkClick();
    void BtnSlaktClick();
    void BtnBeslutClick();
    void BtnTradeClick();
    void BtnFileClick();
    // Save, open and leave (the archive window's three buttons).
    void SaveGame(const QString& fileName);
    // False when the file could not be read; the running game is then as it was.
    bool OpenGame(const QString& fileName);
    void ExitGame();
    void ClosingSequence();
    void StatusBitBtnClick();
    // The options window (from the archive window and the I key anywhere); each change is
    // applied at once and the choices are kept in the user's settings file when it closes.
    void ShowOptions();
    // Mute on or off (the M key anywhere), kept like the options window's choices.
    void ToggleMute();
    // Puts the player's choices into effect: the sound player's volumes and mute, full screen
    // or window, autosave.
    void ApplyOptions(const TOptions& options);
    // The chronicle window of the reign so far (from the status and archive windows).
    void ShowChronicle();
    // The page before the score list when a reign ends; nothing when no season has passed.
    void ShowDebrief(bool deposed);
    // One step of the introduction per click on the opening picture or its captions.
    void IntroImageClick();
    // The village picture's zones: cursor, sounds and ambience while the mouse moves; pages
    // of the encyclopedia and the way indoors on a click.
    void VillageImageMouseMove(int x, int y);
    void VillageImageMouseUp(int x, int y);
    // Shows a message in the message window.
    void ShowMessage(const QString& text);

    // Controls.
    QWidget* MainPanel() const { return mainPanel_; }
    QWidget* IntroPanel() const { return introPanel_; }
    QStackedWidget* PageControl() const { return pageControl_; }
    QWidget* MainPage() const { return mainPage_; }
    QWidget* CouncilPage() const { return councilPage_; }
    QWidget* WorkPage() const { return workPage_; }
    QWidget* CattlePage() const { return cattlePage_; }
    TZoneImage* VillageImage() const { return villageImage_; }
    TCustomImage* IntroImage() const { return introImage_; }
    QWidget* IntroTextPanel() const { return introTextPanel_; }
    QLabel* IntroLabel() const { return introLabel_; }
    QWidget* IntroTextPanel2() const { return introTextPanel2_; }
    QLabel* IntroLabel2() const { return introLabel2_; }
    QPushButton* StatusBitBtn() const { return statusBitBtn_; }
    TPictureButton* BtnVillage() const { return btnVillage_; }
    TPictureButton* BtnSurf() const { return btnSurf_; }
    TPictureButton* BtnCouncil() const { return btnCouncil_; }
    TPictureButton* BtnWork() const { return btnWork_; }
    TPictureButton* BtnSlakt() const { return btnSlakt_; }
    TPictureButton* BtnBeslut() const { return btnBeslut_; }
    TPictureButton* BtnTrade() const { return btnTrade_; }
    TPictureButton* BtnChgSeason() const { return btnChgSeason_; }
    TPictureButton* BtnFile() const { return btnFile_; }
    int StatusIcon() const { return statusIcon_; }

    // The image lists, each read when first asked for.
    const TImageList& AnimalImages() const;
    const TImageList& StatusImages() const;
    const TImageList& PersonImages() const;
    const TImageList& BubbleImages() const;
    const TImageList& GoodsImages() const;

    // The archive window, made when first needed.
    TArkivForm& ArkivForm();
    // The options window, made when first needed.
    TOptionsForm* OptionsForm() const { return optionsForm_; }
    TMsgForm* MsgForm() const { return msgForm_; }
    TSeasDlg* SeasDlg() const { return seasDlg_; }
    TVillageStatusForm* VillageStatusForm() const { return villageStatusForm_; }
    TPopupForm* PopupForm() const { return popupForm_; }

  signals:
    // The opening picture's first frame has been painted and handed to the screen; sent once.
    // Made with FirstFrameFirst, a window that is not painted within kFirstFrameWaitMs sends it
    // then, so the rest of the start is not held up for ever.
    void FirstFramePainted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate(TStartup startup);
    void LoadImageLists() const;
    void NoteFirstFrame();
    void BuildMainPanel();
    void BuildSidePanel();
    void BuildIntroPanel();
    TPictureButton* SideButton(const QString& picture, QRect geometry, const QString& hint, int key,
                               void (TMainForm::*handler)());
    void StoreOptions();
    void AutosaveSeason();
    void LoadVillagePicture();
    void SetZoneMask(const QString& name);
    void PopupSlot();
    void Depose();
    void ReturnToOpening();
    void OpeningClick();
    void OpenFromIntroduction();
    void ChooseChieftain();
    void PreparePersonalPage(const QString& chieftainName);
    void TakeFirstDecision();
    bool MainOrCouncilShowing() const;

    TGameController controller_;
    // The window's names for the controller's state, which it shows and changes.
    TGameState& game_ = controller_.Game();
    std::unique_ptr<TVillage>& village_ = controller_.VillageSlot();
    TSeasonChangeInfo* const seasonRecord_ = &controller_.SeasonRecord();
    TReignHistory& history_ = controller_.History();
    mutable std::unique_ptr<TImageList> animalImages_;
    mutable std::unique_ptr<TImageList> statusImages_;
    mutable std::unique_ptr<TImageList> personImages_;
    mutable std::unique_ptr<TImageList> bubbleImages_;
    mutable std::unique_ptr<TImageList> goodsImages_;
    bool firstFramePainted_ = false;
    bool marketOpen_ = false;
    int statusIcon_ = -1;

    QWidget* mainPanel_ = nullptr;
    QStackedWidget* pageControl_ = nullptr;
    QWidget* mainPage_ = nullptr;
    QWidget* councilPage_ = nullptr;
    QWidget* workPage_ = nullptr;
    QWidget* cattlePage_ = nullptr;
    TZoneImage* villageImage_ = nullptr;
    int lastZone_ = 0; // the village picture's zone last under the mouse
    QWidget* panelPanel_ = nullptr;
    QPushButton* statusBitBtn_ = nullptr;
    TPictureButton* btnVillage_ = nullptr;
    TPictureButton* btnSurf_ = nullptr;
    TPictureButton* btnCouncil_ = nullptr;
    TPictureButton* btnWork_ = nullptr;
    TPictureButton* btnSlakt_ = nullptr;
    TPictureButton* btnBeslut_ = nullptr;
    TPictureButton* btnTrade_ = nullptr;
    TPictureButton* btnChgSeason_ = nullptr;
    TPictureButton* btnFile_ = nullptr;
    QWidget* introPanel_ = nullptr;
    TCustomImage* introImage_ = nullptr;
    QWidget* introTextPanel_ = nullptr;
    QLabel* introLabel_ = nullptr;
    QWidget* introTextPanel2_ = nullptr;
    QLabel* introLabel2_ = nullptr;

    TArkivForm* arkivForm_ = nullptr;
    TOptionsForm* optionsForm_ = nullptr;
    bool optionsFaultShown_ = false; // a settings file that cannot be written is told once
    TMsgForm* msgForm_ = nullptr;
    TSeasDlg* seasDlg_ = nullptr;
    TVillageStatusForm* villageStatusForm_ = nullptr;
    TPopupForm* popupForm_ = nullptr;
};
