// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainform.h"

#include "game/chieftainrating.h"

#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/gamescale.h"
#include "controls/imagelist.h"
#include "controls/keybindings.h"
#include "controls/picturebutton.h"
#include "controls/windowmode.h"
#include "controls/windowplacement.h"
#include "controls/zoneimage.h"
#include "mainwindow/arkivform.h"
#include "mainwindow/optionsform.h"
#include "platform/paths.h"
#include "screens/msgform.h"
#include "screens/popupform.h"
#include "screens/seasdlg.h"
#include "screens/villagestatusform.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "village/seasonchangeinfo.h"
#include "village/village.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kBlueMask = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
const QColor kPanelColour(0xBF, 0x3F, 0x00);

QPalette Coloured(QPalette palette, const QColor& colour) {
    palette.setColor(QPalette::Window, colour);
    return palette;
}

// The look of a side-panel button whose picture has not been made: a plain plate with the
// button's hint, so the game stays usable.
QPixmap PlainButton(QSize size, const QString& text, bool pressed) {
    QPixmap pixmap = NewPixmapCanvas(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x18, 0x00), 1));
    painter.setBrush(pressed ? QColor(0xE8, 0xC0, 0x80) : QColor(0xF4, 0xD9, 0xA8));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(2, 2), size - QSize(4, 4)), Qt::AlignCenter | Qt::TextWordWrap,
                     text);
    return pixmap;
}

QWidget* TextPanel(QWidget* parent, QLabel*& caption) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    panel->setPalette(Coloured(panel->palette(), QColor(0xF4, 0xE6, 0xC8)));
    panel->setGeometry(60, 360, 520, 100);
    caption = new QLabel(panel);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(19);
    font.setBold(true);
    caption->setFont(font);
    auto* hint = new QLabel(QStringLiteral("(klikk for å gå videre)"), panel);
    hint->setAlignment(Qt::AlignRight);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(caption, 1);
    layout->addWidget(hint);
    // Clicks fall through to the opening picture beneath, which handles them all.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->hide();
    return panel;
}

} // namespace

TMainForm::TMainForm(QWidget* parent, TStartup startup) : QWidget(parent) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Valdrask"));
    setPalette(Coloured(palette(), Qt::black));
    setAutoFillBackground(true);
    BuildMainPanel();
    BuildIntroPanel();
    // Every other window opens centred over the game's panel (the intro panel lies on it).
    CentreWindowsOver(mainPanel_);
    // F11 switches the window without the options window; the choice is kept all the same.
    connect(&TWindowModeNotifier::Instance(), &TWindowModeNotifier::FullScreenChanged, this,
            [this](bool fullScreen) {
                if (Settings().Options.FullScreen != fullScreen) {
                    Settings().Options.FullScreen = fullScreen;
                    StoreOptions();
                }
            });
    FormCreate(startup);
}

void TMainForm::FormCreate(TStartup startup) {
    TSettings& s = Settings();
    for (QString* path : {&s.LocalPath, &s.SoundPath, &s.PicsPath, &s.DataPath, &s.HtmlPath,
                          &s.BookmPath, &s.GamePath}) {
        *path = IncludeTrailingBackslash(*path);
    }

    // The image lists load their pictures again at a new scale; the status button holds a
    // copy.
    RedrawOnScaleChange(this, [this] {
        if (!statusBitBtn_->icon().isNull()) {
            statusBitBtn_->setIcon(QIcon(StatusImages().Item(statusIcon_)));
        }
    });

    game_.IntroStep = isOpening;
    introImage_->LoadKeptPicture(QStringLiteral("Intropic.bmp"));
    // The opening picture's first paint tells when the rest of the start may follow.
    introImage_->installEventFilter(this);

    // M and I work in every window of the game.
    BindProgramKey(this, Qt::Key_M, [this] { ToggleMute(); });
    BindProgramKey(this, Qt::Key_I, [this] { ShowOptions(); });
    if (startup == TStartup::All) {
        LoadImageLists();
        InitSound(this);
        ApplyOptions(Settings().Options);
    } else {
        // Once the opening picture is on the screen, in the order of a whole start: the image
        // lists, then the sound device. Each comes in its own turn of the event loop, so a
        // click waits for one at most. A window the screen never shows (started hidden) goes
        // on after a while all the same.
        QTimer::singleShot(kFirstFrameWaitMs, this, [this] { NoteFirstFrame(); });
        connect(this, &TMainForm::FirstFramePainted, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { LoadImageLists(); }, Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    InitSound(this);
                    ApplyOptions(Settings().Options);
                },
                Qt::QueuedConnection);
        });
    }
    // The event deck (Catasts.txt), the six decision generators (DecisionFiles), the council
    // picture on CouncilPage (Consult.bmp, advice.txt, BubbleImages, OnAllAdvised/OnAdvice),
    // the work division screen on WorkPage (WorkDiv.bmp), the slaughter screen on CattlePage
    // (SlaughtD.bmp) and the browser window come with the game screens, which join through
    // SetScreens and make each part when it is first needed.

    // Sounds stop while the player is in another program and resume on return.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    StopAllChannels();
                } else if (MainOrCouncilShowing() && !marketOpen_) {
                    StartSeasonSounds();
                }
            });
}

void TMainForm::LoadImageLists() const {
    AnimalImages();
    StatusImages();
    PersonImages();
    BubbleImages();
    GoodsImages();
}

const TImageList& TMainForm::AnimalImages() const {
    if (!animalImages_) {
        // A slaughtered animal is shown as what it was: the cow's hide, the pig's ham, the
        // sheep's fleece and the plucked hen.
        animalImages_ = LoadImageList(kMagenta, {"komini", "grismini", "farmini", "honamini",
                                                 "slaktku", "slaktgris", "slaktsau", "splatt3"});
    }
    return *animalImages_;
}

const TImageList& TMainForm::StatusImages() const {
    if (!statusImages_) {
        statusImages_ = LoadImageList(kBlueMask, {"status1", "status2", "status3", "status4"});
    }
    return *statusImages_;
}

const TImageList& TMainForm::PersonImages() const {
    if (!personImages_) {
        personImages_ = LoadImageList(kWhite, {"male3", "female3", "child3"});
    }
    return *personImages_;
}

const TImageList& TMainForm::BubbleImages() const {
    if (!bubbleImages_) {
        bubbleImages_ = LoadImageList(kMagenta, {"bubbla1", "bubbla2", "bubbla3"});
    }
    return *bubbleImages_;
}

const TImageList& TMainForm::GoodsImages() const {
    if (!goodsImages_) {
        QStringList goods;
        for (const char* name : kGoodsPictures) {
            goods.append(QString::fromLatin1(name));
        }
        goodsImages_ = LoadImageList(kMagenta, goods);
    }
    return *goodsImages_;
}

void TMainForm::NoteFirstFrame() {
    if (firstFramePainted_) {
        return;
    }
    firstFramePainted_ = true;
    introImage_->removeEventFilter(this);
    // Queued: the frame is handed to the screen once every widget of it is painted.
    QMetaObject::invokeMethod(this, &TMainForm::FirstFramePainted, Qt::QueuedConnection);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == introImage_ && event->type() == QEvent::Paint) {
        NoteFirstFrame();
    }
    return QWidget::eventFilter(watched, event);
}

TMainForm::~TMainForm() {
    // The screens' own objects go first, then the game; the screens themselves are children
    // of the window and go after this.
    Screens().FreeTokens();
    SetScreens(nullptr);
    village_.reset();
    DoneSound();
}

void TMainForm::CreateStartWindows() {
    // The archive window, the market choice, the decision window, the browser's loading
    // panel and the network wait dialog come with their own screens.
    msgForm_ = new TMsgForm(this);
    seasDlg_ = new TSeasDlg(this);
    villageStatusForm_ = new TVillageStatusForm(this);
    villageStatusForm_->SetGoodsImages(&GoodsImages());
    popupForm_ = new TPopupForm(this);
    for (const QString& fault : Settings().Faults) {
        ShowMessage(fault);
    }
}

int TMainForm::RunModal(QDialog& dialog) {
    return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

void TMainForm::BuildMainPanel() {
    mainPanel_ = new QWidget(this);
    mainPanel_->setFixedSize(kPanelWidth, kPanelHeight);
    mainPanel_->setPalette(Coloured(mainPanel_->palette(), Qt::black));
    mainPanel_->setAutoFillBackground(true);
    mainPanel_->hide();

    pageControl_ = new QStackedWidget(mainPanel_);
    pageControl_->setGeometry(-2, -4, 567, 486);
    // A tab-less page lies 4 pixels inside the page control: 559 × 478 at (2, 0).
    pageControl_->setContentsMargins(4, 4, 4, 4);
    mainPage_ = new QWidget;
    councilPage_ = new QWidget;
    workPage_ = new QWidget;
    cattlePage_ = new QWidget;
    for (QWidget* page : {mainPage_, councilPage_, workPage_, cattlePage_}) {
        pageControl_->addWidget(page);
    }
    villageImage_ = new TZoneImage(mainPage_);
    villageImage_->setGeometry(0, 0, 559, 478);
    villageImage_->setMouseTracking(true);
    connect(villageImage_, &TCustomImage::MouseMove, this, [this](QMouseEvent* e) {
        const QPoint p = PixelUnder(*villageImage_, *e);
        VillageImageMouseMove(p.x(), p.y());
    });
    connect(villageImage_, &TCustomImage::MouseUp, this, [this](QMouseEvent* e) {
        const QPoint p = PixelUnder(*villageImage_, *e);
        VillageImageMouseUp(p.x(), p.y());
    });

    BuildSidePanel();

    statusBitBtn_ = new QPushButton(mainPanel_);
    statusBitBtn_->setGeometry(3, 4, 177, 37);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(15);
    font.setBold(true);
    statusBitBtn_->setFont(font);
    QPalette p = statusBitBtn_->palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    statusBitBtn_->setPalette(p);
    // Right to left puts the status picture to the right of the text.
    statusBitBtn_->setLayoutDirection(Qt::RightToLeft);
    statusBitBtn_->setFocusPolicy(Qt::NoFocus);
    connect(statusBitBtn_, &QPushButton::clicked, this, &TMainForm::StatusBitBtnClick);
}

TPictureButton* TMainForm::SideButton(const QString& picture, QRect geometry, const QString& hint,
                                      int key, void (TMainForm::*handler)()) {
    const QKeySequence sequence(key);
    // Without its pictures a side button is still a readable plate with its hint.
    auto* button = MakePictureButton(
        panelPanel_, picture, geometry,
        QStringLiteral("%1 (%2)").arg(hint, sequence.toString(QKeySequence::NativeText)),
        [size = geometry.size(), hint](bool pressed) { return PlainButton(size, hint, pressed); });
    button->SetMoveFocus(false);
    connect(button, &TPictureButton::Click, this, handler);
    // The button's key works while the button is on screen (a hidden button's key does
    // nothing). Escape is the window's own key.
    if (key != Qt::Key_Escape) {
        BindKey(button, key, [this, handler] { (this->*handler)(); });
    }
    return button;
}

void TMainForm::BuildSidePanel() {
    panelPanel_ = new QWidget(mainPanel_);
    panelPanel_->setGeometry(kPanelWidth - 77, 0, 77, kPanelHeight);
    panelPanel_->setPalette(Coloured(panelPanel_->palette(), kPanelColour));
    panelPanel_->setAutoFillBackground(true);
    auto* panelImage = new TCustomImage(panelPanel_);
    panelImage->setGeometry(0, 0, 77, kPanelHeight);
    panelImage->LoadPicture(QStringLiteral("panel.bmp"));

    btnVillage_ =
        SideButton(QStringLiteral("btnvillage"), {17, 9, 51, 49},
                   QStringLiteral("Gå til hovedbilde"), Qt::Key_H, &TMainForm::BtnVillageClick);
    btnSurf_ = SideButton(QStringLiteral("btnsurf"), {12, 63, 62, 53},
                          QStringLiteral("Let etter mer informasjon"), Qt::Key_L,
                          &TMainForm::BtnSurfClick);
    btnCouncil_ =
        SideButton(QStringLiteral("btncouncil"), {14, 121, 57, 57}, QStringLiteral("Hold rådsmøte"),
                   Qt::Key_R, &TMainForm::CouncilBtnClick);
    btnWork_ =
        SideButton(QStringLiteral("btnwork"), {13, 177, 58, 43},
                   QStringLiteral("Fordel arbeidsoppgaver"), Qt::Key_A, &TMainForm::BtnWorkClick);
    btnSlakt_ = SideButton(QStringLiteral("btnslakt"), {15, 220, 51, 46}, QStringLiteral("Slakte"),
                           Qt::Key_S, &TMainForm::BtnSlaktClick);
    btnBeslut_ =
        SideButton(QStringLiteral("btnbeslut"), {23, 271, 32, 49},
                   QStringLiteral("Andre avgjørelser"), Qt::Key_B, &TMainForm::BtnBeslutClick);
    btnTrade_ = SideButton(QStringLiteral("btntrade"), {15, 321, 54, 38},
                           QStringLiteral("Besøk markedet"), Qt::Key_T, &TMainForm::BtnTradeClick);
    btnChgSeason_ =
        SideButton(QStringLiteral("btnchgseason"), {7, 359, 72, 43}, QStringLiteral("Neste årstid"),
                   Qt::Key_N, &TMainForm::BtnChgSeasonClick);
    btnFile_ = SideButton(QStringLiteral("btnfile"), {18, 433, 50, 46},
                          QStringLiteral("Lagre / Åpne / Avslutt"), Qt::Key_Escape,
                          &TMainForm::BtnFileClick);
}

void TMainForm::BuildIntroPanel() {
    introPanel_ = new QWidget(this);
    introPanel_->setFixedSize(kPanelWidth, kPanelHeight);
    introImage_ = new TCustomImage(introPanel_);
    introImage_->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    introImage_->setCursor(Qt::PointingHandCursor);
    connect(introImage_, &TCustomImage::MouseUp, this, [this] { IntroImageClick(); });
    introTextPanel_ = TextPanel(introPanel_, introLabel_);
    introTextPanel2_ = TextPanel(introPanel_, introLabel2_);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int left = (width() - kPanelWidth) / 2;
    const int top = (height() - kPanelHeight) / 2;
    introPanel_->move(left, top);
    mainPanel_->move(left, top);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // The introduction goes on with Enter or space as with a click; in the game Escape opens
    // the archive window.
    if (introPanel_->isVisible()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Space) {
            IntroImageClick();
            return;
        }
    } else if (event->key() == Qt::Key_Escape) {
        BtnFileClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TMainForm::MainOrCouncilShowing() const {
    return village_ != nullptr && mainPanel_->isVisible() &&
           (pageControl_->currentWidget() == mainPage_ ||
            pageControl_->currentWidget() == councilPage_);
}

void TMainForm::ShowMessage(const QString& text) {
    if (msgForm_ == nullptr) {
        msgForm_ = new TMsgForm(this);
    }
    msgForm_->SetText(text);
    RunModal(*msgForm_);
}

void TMainForm::OnBrowserActiveChanged(bool active) {
    if (active) {
        StopAllChannels();
    } else if (MainOrCouncilShowing()) {
        StartSeasonSounds();
    }
}

// Navigation ------------------------------------------------------------------------------

void TMainForm::BtnVillageClick() {
    PlayResponse();
    if (game_.Indoors && pageControl_->currentWidget() == mainPage_) {
        game_.Indoors = false;
        LoadVillagePicture();
        SetZoneMask(QStringLiteral("village.map"));
    }
    pageControl_->setCurrentWidget(mainPage_);
    StartSeasonSounds();
}

void TMainForm::CouncilBtnClick() {
    PlayResponse();
    pageControl_->setCurrentWidget(councilPage_);
    if (!Screens().CouncilShown()) {
        OnAllAdvised();
    }
}

void TMainForm::BtnSurfClick() {
    PlayResponse();
    Screens().ShowBrowserPage(Settings().PersonalPage);
}

void TMainForm::BtnWorkClick() {
    PlayResponse();
    game_.WorkVisited = true;
    pageControl_->setCurrentWidget(workPage_);
    Screens().ShowWorkPage();
}

void TMainForm::BtnSlaktClick() {
    PlayResponse();
    game_.SlaughterVisited = true;
    pageControl_->setCurrentWidget(cattlePage_);
    Screens().ShowCattlePage();
}

void TMainForm::BtnBeslutClick() {
    PlayResponse();
    if (game_.DecisionsTaken) {
        ShowMessage(QStringLiteral("Du har allerede tatt de andre avgjørelsene."));
        return;
    }
    const std::optional<int> score = Screens().ShowDecisionWindow();
    if (score) {
        game_.DecisionScore = std::clamp(game_.DecisionScore + *score, -20, 20);
        game_.DecisionsTaken = true;
        ShowStatusIcon();
    }
}

void TMainForm::BtnTradeClick() {
    StopAllChannels();
    PlayResponse();
    marketOpen_ = true;
    game_.Traded = Screens().RunMarket(*village_);
    marketOpen_ = false;
    if (game_.Traded) {
        btnTrade_->hide();
        ShowStatusIcon();
    }
    StartSeasonSounds();
}

void TMainForm::BtnFileClick() {
    PlayResponse();
    switch (RunModal(ArkivForm())) {
    case TArkivForm::kSave:
        SaveGame(arkivForm_->FileName());
        break;
    case TArkivForm::kOpen:
        OpenGame(arkivForm_->FileName());
        break;
    case TArkivForm::kLeave:
        ExitGame();
        break;
    case TArkivForm::kChronicle:
        ShowChronicle();
        break;
    case TArkivForm::kOptions:
        ShowOptions();
        break;
    default:
        break;
    }
}

TArkivForm& TMainForm::ArkivForm() {
    if (arkivForm_ == nullptr) {
        arkivForm_ = new TArkivForm(this);
    }
    return *arkivForm_;
}

void TMainForm::StatusBitBtnClick() {
    PlayResponse();
    if (village_ == nullptr) {
        return;
    }
    if (villageStatusForm_ == nullptr) {
        villageStatusForm_ = new TVillageStatusForm(this);
        villageStatusForm_->SetGoodsImages(&GoodsImages());
    }
    TVillageStatusForm& form = *villageStatusForm_;
    // The window may come from the start windows; the connection is made once either way.
    connect(&form, &TVillageStatusForm::ChronicleRequested, this, &TMainForm::ShowChronicle,
            Qt::UniqueConnection);
    form.SetVillage(village_.get());
    form.SetVillageValue(VillageValue(village_->Prosperity()));
    form.SetChiefValue(DecisionValue(game_.DecisionScore));
    form.SetTradeValue(TradeValue(village_->Trade.Satisfaction()));
    form.Fill();
    RunModal(form);
}

// The player's options ------------------------------------------------------------------------

void TMainForm::ApplyOptions(const TOptions& options) {
    Settings().Options = options;
    SetGroupVolume(TSoundGroup::Music, options.MusicVolume);
    SetGroupVolume(TSoundGroup::Speech, options.SpeechVolume);
    SetGroupVolume(TSoundGroup::Effects, options.EffectsVolume);
    SetSoundMuted(options.Muted);
    SetFullScreen(options.FullScreen);
}

void TMainForm::ShowOptions() {
    if (optionsForm_ != nullptr && optionsForm_->isVisible()) {
        return;
    }
    if (optionsForm_ == nullptr) {
        optionsForm_ = new TOptionsForm(this);
        connect(optionsForm_, &TOptionsForm::OptionsChanged, this, &TMainForm::ApplyOptions);
    }
    // F11 switches the window without the options window: it shows what is on screen.
    Settings().Options.FullScreen = IsFullScreen();
    optionsForm_->SetOptions(Settings().Options);
    RunModal(*optionsForm_);
    StoreOptions();
}

void TMainForm::ToggleMute() {
    TOptions options = Settings().Options;
    options.Muted = !options.Muted;
    if (optionsForm_ != nullptr && optionsForm_->isVisible()) {
        optionsForm_->SetOptions(options);
    }
    ApplyOptions(options);
    StoreOptions();
}

void TMainForm::StoreOptions() {
    const TSettings& s = Settings();
    QString error;
    if (!s.UserSettingsFile.isEmpty() && !SaveOptions(s.UserSettingsFile, s.Options, &error) &&
        !optionsFaultShown_) {
        optionsFaultShown_ = true;
        ShowMessage(error);
    }
}

void TMainForm::AutosaveSeason() {
    QString error;
    if (!controller_.Autosave(&error)) {
        ShowMessage(error);
    }
}
