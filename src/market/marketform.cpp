// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/marketform.h"

#include "controls/customimage.h"
#include "controls/gamepicture.h"
#include "controls/imagelist.h"
#include "controls/picturebutton.h"
#include "controls/windowplacement.h"
#include "council/textbubbla.h"
#include "market/bargaining.h"
#include "market/cpumerchant.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/localmarket.h"
#include "market/marketbuttons.h"
#include "market/marketconfig.h"
#include "market/marketdlg.h"
#include "market/marketevents.h"
#include "market/separatedgoodscontainer.h"
#include "market/serveraddress.h"
#include "market/trade.h"
#include "market/usermerchant.h"
#include "netmarket/client.h"
#include "netmarket/inetmsgdlg.h"
#include "netmarket/netmarket.h"
#include "netmarket/netmerchant.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

namespace {

// The pages have the same 640 by 480 size as the goods divider that covers the trading page.
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

// Where the counterpart's picture "trade<n>.bmp" lies on the table, by picture number.
constexpr QPoint kTradePicturePos[] = {{244, 3},  {233, 7},  {236, 0},  {234, 6},
                                       {240, 20}, {252, 11}, {234, 23}, {248, 34},
                                       {242, 83}, {235, 29}, {238, 17}, {216, 66}};

QFont Arial(int pixels, bool bold, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The transparent background lets the page's picture show through behind the white text.
QLabel* WhiteLabel(QWidget* parent, const QString& text, int pixels) {
    auto* label = new QLabel(text, parent);
    label->setFont(Arial(pixels, true));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Valdrask"), text);
}

// Only Yes returns true; No or closing the box counts as no. The buttons are relabelled in
// Norwegian.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nei"));
    return box.exec() == QMessageBox::Yes;
}

// Reads back the merchant address that MarketListChanged stored in the row as an integer.
TMerchant* ItemMerchant(const QListWidgetItem* item) {
    return reinterpret_cast<TMerchant*>(item->data(Qt::UserRole).value<quintptr>());
}

} // namespace

TMarketForm::TMarketForm(QWidget* parent, const TImageList* bubbleImages,
                         const TImageList* goodsImages)
    : QDialog(parent), BubbleImages(bubbleImages), GoodsImages(goodsImages),
      MarketDlg(new TMarketDlg(this)), NetMsgDlg(new TINetMsgDlg(this)) {
    // Frameless, with a black window fill, so everything around the 640 by 480 pages is black once
    // the window covers the screen.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // Settings are read before the pages are built; a bad settings file does not stop
    // construction, it only leaves configError_ set for Run.
    ReadSettings();
    if (!Settings().LocalPath.isEmpty()) {
        ServerMemoryFile = Settings().LocalPath + QStringLiteral("marketserver.ini");
    }

    PageControl = new QStackedWidget(this);
    PageControl->resize(kPageWidth, kPageHeight);
    CreateMarketPage();
    CreateTradePage();
    PageControl->setCurrentWidget(MarketPage);
}

void TMarketForm::ReadSettings() {
    try {
        // A fresh read each time a form is made, so the pool's goods are those of the file, not
        // what an earlier visit left.
        const TIniFile ini = ReadSettingsFiles(Settings());
        TMarketConfig config = ReadMarketConfig(ini);
        ListenPort = config.ListenPort;
        Markets = std::move(config.Markets);
        for (const TCPUMerchantData& entry : config.CPUMerchants) {
            TPooledMerchant pooled;
            // Each pool entry holds its own copy of the ledger; the merchant gets that copy's
            // address, which the entry keeps alive beside it.
            pooled.Goods = std::make_unique<TTrade>(entry.Goods);
            pooled.Merchant = std::make_unique<TCPUMerchant>(pooled.Goods.get(), entry.Name);
            pooled.Merchant->Image = entry.Image;
            CPUMerchants.push_back(std::move(pooled));
        }
    } catch (const EMarketConfigError& e) {
        // Told when the visit starts; the visit is then cancelled.
        configError_ = e.Message();
        Markets.clear();
        CPUMerchants.clear();
    }
}

void TMarketForm::CreateMarketPage() {
    MarketPage = new QWidget(PageControl);
    PageControl->addWidget(MarketPage);

    MainImage = new TCustomImage(MarketPage);
    MainImage->setGeometry(0, 0, kPageWidth, kPageHeight);
    MainImage->LoadPicture(QStringLiteral("market.bmp"));

    Label3 = WhiteLabel(MarketPage, QStringLiteral("Markedsplassen"), 33);
    Label3->setFont(Arial(33, true, true));
    Label3->setGeometry(136, 80, 368, 44);
    Label1 = WhiteLabel(MarketPage, QStringLiteral("Personer på markedet:"), 13);
    Label1->setGeometry(304, 156, 200, 18);

    // The panel shows either the hint text or the chosen merchant's face; MerchLBClick makes the
    // switch.
    Panel1 = new QWidget(MarketPage);
    Panel1->setGeometry(136, 160, 160, 200);
    Panel1->setAutoFillBackground(true);
    MerchImage = new TCustomImage(Panel1);
    MerchImage->setGeometry(0, 0, 160, 200);
    MerchImage->SetCenter(true);
    MerchImage->hide();
    // The panel is filled with the window's black, so the hint is written white like the
    // square's other texts (in the window's text colour it was black on black).
    InfoLabel = WhiteLabel(
        Panel1, QStringLiteral("Klikk på navnet til den personen du er intressert i å handle med."),
        13);
    InfoLabel->setWordWrap(true);
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setGeometry(8, 8, 144, 184);

    Panel2 = new QWidget(MarketPage);
    Panel2->setGeometry(304, 176, 200, 184);
    MerchLB = new QListWidget(Panel2);
    MerchLB->setGeometry(0, 0, 200, 184);
    MerchLB->setFont(Arial(13, true));
    MerchLB->setStyleSheet(QStringLiteral("QListWidget { background: black; color: white; }"));
    // Selection changes come from clicks, keys and removed rows alike, so the face follows all of
    // them.
    connect(MerchLB, &QListWidget::itemSelectionChanged, this, &TMarketForm::MerchLBClick);

    // Stays hidden on a local market; OpenNetworkMarket shows it and keeps its text current.
    NetStateLabel = WhiteLabel(MarketPage, QString(), 13);
    NetStateLabel->setGeometry(136, 366, 160, 26);
    NetStateLabel->setAlignment(Qt::AlignCenter);
    NetStateLabel->hide();

    InviteBtn = new QPushButton(QStringLiteral("Inviter kjøpemannen til handel"), MarketPage);
    InviteBtn->setGeometry(304, 366, 200, 26);
    connect(InviteBtn, &QPushButton::clicked, this, &TMarketForm::InviteBtnClick);
    Avsluta = new QPushButton(QStringLiteral("Forlat markedet"), MarketPage);
    Avsluta->setGeometry(304, 398, 200, 26);
    // Leaving ends exec() in Run with Accepted.
    connect(Avsluta, &QPushButton::clicked, this, &QDialog::accept);
}

void TMarketForm::CreateTradePage() {
    TradePage = new QWidget(PageControl);
    PageControl->addWidget(TradePage);
    // The table's picture is made below, with the counterpart's picture on it.
    RedrawOnScaleChange(this, [this] {
        if (Counterpart != nullptr) {
            RebuildBackground();
        } else {
            TradeBitmap = LoadGamePicture(QStringLiteral("Trade.bmp"));
        }
    });

    // The divider keeps the address of TradeBitmap, so later assignments to TradeBitmap change
    // what it paints without telling it again.
    GoodsDivider = new TGoodsDivider(TradePage, &TradeBitmap);
    GoodsDivider->setGeometry(0, 0, kPageWidth, kPageHeight);

    // Rectangles from their left, top, right and bottom edges, right and bottom outside.
    const auto edges = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
    PartnerBox = std::make_unique<TGoodsContainer>(edges(16, 30, 213, 219), kPartnerOwner);
    PlayerBox = std::make_unique<TGoodsContainer>(edges(16, 227, 213, 394), kPlayerOwner);
    // The table is owned by neither party (−1) and is given both owner numbers.
    Table = std::make_unique<TSeparatedGoodsContainer>(edges(215, 267, 553, 412), -1, kPartnerOwner,
                                                       kPlayerOwner);
    Table->MarginY = 30;
    GoodsDivider->AddContainer(PartnerBox.get());
    GoodsDivider->AddContainer(PlayerBox.get());
    GoodsDivider->AddContainer(Table.get());
    // A pile of 5 becomes a pile of 4 plus a new one-unit icon at the pile's place in the same
    // container; the divider then drags that new icon.
    GoodsDivider->TakeOne = [this](TGoodsIcon& pile) {
        --pile.Count;
        return NewIcon(pile, *pile.Container, 1);
    };
    GoodsDivider->Regroup = [this] { Regroup(); };

    const int bubbleWidth = BubbleImages != nullptr ? BubbleImages->Width() : 0;
    // Placed so the bubble's right edge lies at x 630; with no bubble images the width counts as
    // 0.
    Bubble = std::make_unique<TTextBubbla>(GoodsDivider, BubbleImages, 630 - bubbleWidth, 0);
    Bubble->TextRect = edges(30, 27, 179, 124);
    Bubble->ImageIndex = 2;
    Bubble->Visible = true;
    GoodsDivider->Bubble = Bubble.get();

    CounterPartNameLabel = WhiteLabel(TradePage, QString(), 13);
    CounterPartNameLabel->setGeometry(16, 20, 197, 16);
    CounterPartNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    NameLabel = WhiteLabel(TradePage, QString(), 13);
    NameLabel->setGeometry(16, 217, 197, 16);
    NameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    WhyLabel = WhiteLabel(TradePage, QString(), 12);
    WhyLabel->setGeometry(250, 420, 326, 40);
    WhyLabel->setWordWrap(true);
    WhyLabel->setAlignment(Qt::AlignCenter);

    // All five buttons are 40 pixels high and fire the given member function on Click.
    const auto button = [this](const QString& caption, int x, int y, int w,
                               void (TMarketForm::*click)()) {
        auto* b = new TPictureButton(TradePage);
        b->move(x, y);
        DecorateMarketButton(*b, caption, QSize(w, 40));
        connect(b, &TPictureButton::Click, this, click);
        return b;
    };
    AccBtn = button(QStringLiteral("Godta"), 233, 335, 66, &TMarketForm::AccBtnClick);
    ProposeBtn = button(QStringLiteral("Foreslå"), 338, 335, 66, &TMarketForm::ProposeBtnClick);
    DenyBtn = button(QStringLiteral("Avslå"), 483, 335, 66, &TMarketForm::DenyBtnClick);
    ChatBtn = button(QStringLiteral("Send"), 192, 422, 52, &TMarketForm::ChatBtnClick);
    DismissBtn = button(QStringLiteral("Slutt"), 582, 422, 52, &TMarketForm::DismissBtnClick);

    ChatEdit = new QLineEdit(TradePage);
    ChatEdit->setGeometry(29, 428, 156, 24);
    connect(ChatEdit, &QLineEdit::returnPressed, this, [this] { SendChat(false); });
    // Raised above the divider, which covers the whole page, so these controls stay on top and
    // receive their clicks.
    for (QWidget* w : {static_cast<QWidget*>(AccBtn), static_cast<QWidget*>(ProposeBtn),
                       static_cast<QWidget*>(DenyBtn), static_cast<QWidget*>(ChatBtn),
                       static_cast<QWidget*>(DismissBtn), static_cast<QWidget*>(ChatEdit)}) {
        w->raise();
    }
}

TMarketForm::~TMarketForm() {
    // Taken off the market first; with a local market this sends the removal at once, while the
    // list widget still exists.
    if (Market && UserMerchant) {
        Market->RemoveMerchant(UserMerchant.get(), Err);
    }
    // What the merchants posted and the window has not seen yet is of no use any more.
    QCoreApplication::removePostedEvents(this, TMerchantEvent::kType);
    QCoreApplication::removePostedEvents(this, TMarketListEvent::kType);
    Market.reset();
    // Each icon leaves the divider's lists before the owning pointers below free it.
    for (const auto& icon : Icons) {
        GoodsDivider->RemoveIcon(icon.get());
    }
    Icons.clear();
    // Dismisses a partner still trading, so it is told (over the network, through the
    // client, which therefore goes after it).
    UserMerchant.reset();
    Client.reset();
    // Both callbacks capture this, so they are cleared before the dialog outlives the form's
    // members.
    NetMsgDlg->OnCancel = nullptr;
    NetMsgDlg->OnHide = nullptr;
    // The divider is a child widget, destroyed only after this body, so its raw pointers to the
    // bubble and containers are cleared before those are freed.
    GoodsDivider->Bubble = nullptr;
    Bubble.reset();
    GoodsDivider->Containers.clear();
    Table.reset();
    PlayerBox.reset();
    PartnerBox.reset();
    CPUMerchants.clear();
}

int TMarketForm::Run(const QString& chieftainName, int chieftainFace, TTrade& villageGoods) {
    // A broken settings file is reported now, and the visit is refused before any market is
    // chosen.
    if (!configError_.isEmpty()) {
        ShowMessage(parentWidget(), configError_);
        return QDialog::Rejected;
    }
    QStringList names;
    for (const TMarketData& market : Markets) {
        names.append(market.MarketName);
    }
    MarketDlg->SetMarkets(names);
    if (MarketDlg->exec() != QDialog::Accepted) {
        return QDialog::Rejected;
    }
    // ChosenIndex is at least 0 here, because the dialog only accepts once a row is selected.
    const TMarketData& chosen = Markets.at(static_cast<std::size_t>(MarketDlg->ChosenIndex()));

    // A new player merchant per visit, given the address of the caller's ledger and named after
    // the chieftain.
    UserMerchant = std::make_unique<TUserMerchant>(&villageGoods, chieftainName);
    UserMerchant->Image = chieftainFace;
    UserMerchant->NotifyWindow = this;

    if (chosen.IsNetwork()) {
        if (!OpenNetworkMarket(chosen)) {
            return QDialog::Rejected;
        }
    } else {
        OpenLocalMarket(chosen);
    }
    // Traded becomes true only when a proposal is carried out, in either direction.
    Traded = false;
    // Added last, once the market exists; the player then appears in the list too, which
    // InviteBtnClick guards against.
    Market->AddMerchant(UserMerchant.get(), Err);

    // The whole screen in black, even where no window manager grants full screen; the page
    // control then lies where the main window's panel is.
    CoverScreen(*this);
    return exec();
}

// Returns true on every path shown; reaching the server is left to the client and its callbacks.
bool TMarketForm::OpenNetworkMarket(const TMarketData& market) {
    ChatEdit->show();
    ChatBtn->show();
    auto netMarket = std::make_unique<TNetMarket>();
    netMarket->NotifyWindow = this;
    // The address this user last reached for this market counts before the shipped one; with
    // neither, the pupil is asked before anything is tried.
    NetworkMarketName = market.MarketName;
    AskedForServer = false;
    // A remembered host wins. Otherwise the shipped IP and port are tried; if they do not parse,
    // the host stays empty and a non-positive port falls back to 5554, so a shipped port of −1
    // gives 5554.
    TServerAddress server = RecallServer(ServerMemoryFile, market.MarketName);
    if (server.Host.isEmpty() && !ParseServerAddress(market.ServerIP, market.ServerPort, server)) {
        server = TServerAddress{QString(), market.ServerPort > 0 ? market.ServerPort : 5554};
    }
    Client = std::make_unique<TClient>(netMarket.get(), server.Host, server.Port);
    Client->ListenPort = ListenPort;
    Client->OnMessage = [this](const QString& text) { ShowNetworkMessage(text); };
    Client->OnStateChanged = [this](TClient::TState state) { ShowNetState(int(state)); };
    Client->OnNotice = [this](const QString& text) {
        ShowNetworkMessage(text, QStringLiteral("Melding fra læreren"));
    };
    Client->OnUnreachable = [this] {
        // AskForServer sets AskedForServer, so once the player has been asked, later failures
        // raise no further dialogs.
        if (AskedForServer) {
            return;
        }
        // Deferred out of the client's handler. The timer belongs to this form, and the lambda
        // checks Client again because the client may be gone by the time it fires.
        QTimer::singleShot(0, this, [this] {
            if (Client && AskForServer(QStringLiteral("Finner ikke markedsserveren. Spør "
                                                      "læreren om markedet er åpnet, og om "
                                                      "adressen."),
                                       Client->ServerIP)) {
                Client->Login(UserMerchant.get());
            }
        });
    };
    // With no host nothing is tried: the address is asked for at the first turn of the event loop,
    // which is once exec() has started in Run.
    if (server.Host.isEmpty()) {
        // Nothing to try yet: the question comes once the window is up.
        QTimer::singleShot(0, this, [this] {
            if (Client && AskForServer(QStringLiteral("Hvilken adresse har markedet? Spør "
                                                      "læreren."),
                                       QString())) {
                Client->Login(UserMerchant.get());
            }
        });
    }
    Client->OnNameTaken = [this](const QString& taken) {
        // Asked from the event loop, not inside the socket handler that heard the refusal.
        QTimer::singleShot(0, this, [this, taken] { AskForAnotherName(taken); });
    };
    NetStateLabel->show();
    ShowNetState(int(Client->State()));
    // The network market is given the client's address; the destructor resets Market before
    // Client, so that address outlives it.
    netMarket->Client = Client.get();
    Market = std::move(netMarket);
    return true;
}

void TMarketForm::ShowNetworkMessage(const QString& text, const QString& title) {
    // Not waited for: the network's events go on arriving while the box is up, and a box
    // that ran its own event loop inside a socket handler would take them out of order. Nor
    // does it block the window: a trade in progress goes on while a teacher's notice is up.
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    // The box frees itself when closed, so repeated messages leave no boxes behind.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TMarketForm::ShowNetState(int state) {
    static const char* const kColours[] = {"#e05050", "#e0c050", "#60d060", "#e09030"};
    static const char* const kTexts[] = {"● Ikke tilkoblet", "● Kobler til …", "● Tilkoblet",
                                         "● Markedet er stengt"};
    // Out-of-range states are clamped to the first or last text: −1 shows the first, 7 the last.
    const auto index = static_cast<std::size_t>(std::clamp(state, 0, 3));
    NetStateLabel->setText(QString::fromUtf8(kTexts[index]));
    NetStateLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(kColours[index]));
    // The closing notice appears on each call with the Closed state.
    if (state == int(TClient::TState::Closed)) {
        ShowNetworkMessage(QStringLiteral("Læreren har stengt markedet. Du kommer inn igjen av "
                                          "deg selv når det åpner."));
    }
}

bool TMarketForm::AskForServer(const QString& why, const QString& suggestion) {
    // Set before the dialog opens, so failures reported while it is up do not open another one.
    AskedForServer = true;
    // The last text typed stays in the field when the question is asked again, so a typo can be
    // corrected instead of retyped.
    for (QString text = suggestion;;) {
        bool ok = false;
        text = QInputDialog::getText(
            this, QStringLiteral("Valdrask"),
            why + QStringLiteral("\n\nMarkedsserverens adresse (for eksempel lærer-pc eller "
                                 "10.0.0.5:5554):"),
            QLineEdit::Normal, text, &ok);
        // Cancelling gives up. The client is checked again after the modal dialog, since it may
        // have gone while the dialog ran.
        if (!ok || !Client) {
            return false;
        }
        TServerAddress address;
        // An address without a port takes the client's current port, or 5554 if that is not
        // positive; an accepted address is stored for this market name before returning.
        if (ParseServerAddress(text, Client->ServerPort > 0 ? Client->ServerPort : 5554, address)) {
            Client->ServerIP = address.Host;
            Client->ServerPort = address.Port;
            RememberServer(ServerMemoryFile, NetworkMarketName, address);
            return true;
        }
        ShowMessage(this, QStringLiteral("«%1» er ikke en adresse. Skriv navnet på maskinen "
                                         "eller IP-adressen, og eventuelt :port.")
                              .arg(text));
    }
}

void TMarketForm::AskForAnotherName(const QString& taken) {
    // Runs from a timer, so the client or player merchant may already be gone.
    if (!Client || !UserMerchant) {
        return;
    }
    bool ok = false;
    // The suggestion is the taken name with " 2" added; the answer is trimmed and cut to 30
    // characters.
    const QString name =
        QInputDialog::getText(
            this, QStringLiteral("Valdrask"),
            QStringLiteral("«%1» er allerede på markedet. Hva vil du hete der?").arg(taken),
            QLineEdit::Normal, taken + QStringLiteral(" 2"), &ok)
            .trimmed()
            .left(30);
    // Checked again after the dialog, which runs its own event loop; an empty name or a cancel
    // leaves the player unlogged.
    if (ok && !name.isEmpty() && Client && UserMerchant) {
        UserMerchant->Name = name;
        Client->Login(UserMerchant.get());
    }
}

void TMarketForm::OpenLocalMarket(const TMarketData& market) {
    // Chat is only offered on network markets.
    ChatEdit->hide();
    ChatBtn->hide();
    Market = std::make_unique<TLocalMarket>();
    Market->NotifyWindow = this;
    // A count beyond the pool takes the whole pool.
    for (const int index :
         DrawMerchants(static_cast<int>(CPUMerchants.size()), market.CPUMerchantCount)) {
        // Each arrival is posted by the local market, so the list fills once exec() in Run starts
        // processing events.
        Market->AddMerchant(CPUMerchants[static_cast<std::size_t>(index)].Merchant.get(), Err);
    }
}

void TMarketForm::CentrePages() {
    // Centred in the window: a 1920 by 1080 window puts the pages at (640, 300); a window smaller
    // than a page gives negative offsets.
    PageControl->move((width() - kPageWidth) / 2, (height() - kPageHeight) / 2);
}

void TMarketForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    CentrePages();
}

void TMarketForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentrePages();
}

bool TMarketForm::event(QEvent* event) {
    // The two market messages are handled here and reported as handled; everything else goes to
    // QDialog.
    if (event->type() == TMarketListEvent::kType) {
        const auto* change = static_cast<TMarketListEvent*>(event);
        MarketListChanged(change->Change, change->Merchant);
        return true;
    }
    if (event->type() == TMerchantEvent::kType) {
        MerchantEvent(static_cast<TMerchantEvent*>(event)->Code);
        return true;
    }
    return QDialog::event(event);
}

void TMarketForm::MarketListChanged(int change, TMerchant* merchant) {
    if (change == TMarketListEvent::kAdded) {
        // The row keeps the merchant's address as an integer, which ItemMerchant reads back for
        // the face and the invitation.
        auto* item = new QListWidgetItem(merchant->Name, MerchLB);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(merchant)));
    } else if (change == TMarketListEvent::kRemoved) {
        // Removal matches by address and deletes only the first matching row; other change codes
        // are ignored.
        for (int row = 0; row < MerchLB->count(); ++row) {
            if (ItemMerchant(MerchLB->item(row)) == merchant) {
                delete MerchLB->takeItem(row);
                break;
            }
        }
    }
}

void TMarketForm::MerchLBClick() {
    const QListWidgetItem* item = MerchLB->currentItem();
    // With nothing selected only the face is hidden; the hint, once hidden, is not shown again.
    if (item == nullptr || !item->isSelected()) {
        MerchImage->hide();
        return;
    }
    // The face picture is chosen by the merchant's Image number, e.g. 3 loads "face3.bmp".
    MerchImage->LoadPicture(QStringLiteral("face%1.bmp").arg(ItemMerchant(item)->Image));
    MerchImage->show();
    InfoLabel->hide();
}

void TMarketForm::InviteBtnClick() {
    const QListWidgetItem* item = MerchLB->currentItem();
    if (item == nullptr || !item->isSelected()) {
        ShowMessage(this, QStringLiteral("Du har ikke valgt noen du vil invitere til handel."));
        return;
    }
    TMerchant* merchant = ItemMerchant(item);
    if (merchant == UserMerchant.get()) {
        ShowMessage(this, QStringLiteral("Du kan ikke handle med deg selv."));
        return;
    }
    // Only an idle player may invite, so a second invitation cannot overlap the first.
    if (UserMerchant->State != msIdle) {
        ShowMessage(this, QStringLiteral("Du har allerede invitert en handelsmann."));
        return;
    }
    // Name and counterpart are stored before inviting, because the answer can arrive as an event
    // and the handlers use them.
    PartnerName = merchant->Name;
    Counterpart = merchant;
    // Set first, so a busy answer that comes back during the call still reaches the player.
    UserMerchant->SetState(msInviting);
    UserMerchant->Invite(merchant, Err);
    // Only a network merchant gets the wait dialog and a disabled invite button; a computer
    // merchant's answer arrives as an event.
    if (dynamic_cast<TNetMerchant*>(merchant) != nullptr) {
        // A remote player answers when it suits him; meanwhile the player may give up.
        NetMsgDlg->OnCancel = [this](TINetMsgDlg*) {
            // Giving up dismisses the invited merchant and makes inviting possible again.
            UserMerchant->Dismiss(Err);
            InviteBtn->setEnabled(true);
        };
        NetMsgDlg->OnHide = [this](TINetMsgDlg*) { InviteBtn->setEnabled(true); };
        NetMsgDlg->ShowText(QStringLiteral("Vent og se om handelsmannen vil handle med deg"));
        InviteBtn->setEnabled(false);
    }
}

void TMarketForm::MerchantEvent(int code) {
    // Whatever happened, the wait for an answer is over; hiding re-enables InviteBtn.
    NetMsgDlg->hide();
    switch (code) {
    case mcInvited:
        AnswerInvitation();
        break;
    case mcInvitationAccepted:
        // The inviter gets the first turn: the propose button and dragging are enabled before the
        // table is filled.
        PlayersTurn();
        OpenTradingTable();
        Speak(sgGreeting);
        break;
    case mcInvitationDeclined:
        ShowMessage(this, PartnerName + QStringLiteral(" avslår innvitasjonen."));
        break;
    case mcBusy:
        ShowMessage(this, PartnerName + QStringLiteral(" er opptatt."));
        break;
    case mcProposal:
        ShowReceivedProposal();
        break;
    case mcProposalAccepted:
        ExplainAnswer(anYes);
        Speak(sgAgreed);
        // After a carried-out trade the table icons change owner, so returning them sends each to
        // its new owner's box.
        SwapTableOwners();
        ReturnToBoxes(true);
        Traded = true;
        break;
    case mcProposalDenied:
        ExplainAnswer(anNo);
        Speak(sgRefused); // the icons stay on the table
        break;
    case mcDismissed:
        ShowMessage(this, PartnerName + QStringLiteral(" vil ikke handle mer!"));
        CloseTradingTable();
        break;
    case mcText:
        Bubble->Invalidate();
        Bubble->SetText(UserMerchant->LastText);
        Bubble->Invalidate();
        break;
    default:
        break;
    }
}

// The side that was invited; after a yes it waits for the inviter's proposal with every trading
// button hidden and dragging off.
void TMarketForm::AnswerInvitation() {
    // Named now, so that an inviter who gives up is named too.
    if (const TMerchant* inviter = UserMerchant->Partner) {
        PartnerName = inviter->Name;
    }
    const bool yes =
        AskYesNo(this, QStringLiteral("Valdrask"),
                 PartnerName + QStringLiteral(" vil handle med deg. Sier du ja til invitasjonen?"),
                 QMessageBox::Question);
    // The inviter may have given up while the question was open.
    if (UserMerchant->State != msInvited) {
        ShowMessage(this, QStringLiteral("Han ble lei av å vente."));
        return;
    }
    // A no is answered without opening the table.
    if (!yes) {
        UserMerchant->AnswerInvitation(anNo, Err);
        return;
    }
    AccBtn->hide();
    DenyBtn->hide();
    ProposeBtn->hide();
    GoodsDivider->setEnabled(false);
    // The counterpart is taken from the player merchant's partner, not from the list selection.
    Counterpart = UserMerchant->Partner;
    PartnerName = Counterpart->Name;
    UserMerchant->AnswerInvitation(anYes, Err);
    OpenTradingTable();
    Speak(sgWelcome);
}

// The player may rearrange goods and propose; accept and deny appear only when a proposal comes
// in.
void TMarketForm::PlayersTurn() {
    AccBtn->hide();
    DenyBtn->hide();
    ProposeBtn->show();
    GoodsDivider->setEnabled(true);
}

void TMarketForm::ProposeBtnClick() {
    PlayResponse();
    // The offer is signed from the player's side: the partner's units on the table count up, the
    // player's count down. With 3 of the partner's A and 2 of the player's B, A is +3 and B is −2;
    // the same kind from both sides nets out.
    ProposalOffer = TOffer{};
    bool partnerGoods = false;
    bool playerGoods = false;
    for (const TGoodsIcon* icon : Table->Items) {
        if (icon->Owner == PartnerBox->OwnerNumber) {
            ProposalOffer[icon->Kind] += icon->Count; // the player asks for it
            partnerGoods = true;
        } else {
            ProposalOffer[icon->Kind] -= icon->Count; // the player gives it
            playerGoods = true;
        }
    }
    // One-sided or empty tables ask for confirmation first; answering no leaves everything as it
    // was.
    if (!(partnerGoods && playerGoods) &&
        !AskYesNo(this, QStringLiteral("Advarsel"),
                  QStringLiteral("Du gir et bud ved å dra varer fra BÅDE deg og din "
                                 "handelspartner ut på bordet. Ditt forslag inneholder ikke "
                                 "handelsvarer fra begge parter. Vil du foreslå dette byttet "
                                 "likevel?"),
                  QMessageBox::Warning)) {
        return;
    }
    // The merchant's ledger as it weighs the proposal, for the line that explains its answer.
    if (Counterpart != nullptr && Counterpart->Goods != nullptr) {
        // Copied before the proposal is sent, so the explanation later weighs the ledger as it was
        // before any trade went through.
        proposalLedger_ = *Counterpart->Goods;
    }
    WhyLabel->clear();
    if (!UserMerchant->Propose(ProposalOffer, Err)) {
        return; // no partner to hear it
    }
    Speak(sgReflect);
    ProposeBtn->hide();
    // The player cannot move goods until the answer returns as an event.
    GoodsDivider->setEnabled(false); // no dragging while waiting for the answer
}

void TMarketForm::AccBtnClick() {
    PlayResponse();
    if (!UserMerchant->AnswerProposal(anYes, Err)) {
        // An offer one side cannot cover is turned into a refusal at once; other failures leave
        // the proposal standing.
        if (Err == kErrOfferOutOfRange) {
            // A proposal asking for more than one side holds cannot be carried out.
            ShowMessage(this, QStringLiteral("Dette byttet kan ikke gjennomføres: en av dere har "
                                             "ikke så mange varer som forslaget krever."));
            DenyBtnClick();
        }
        return;
    }
    // Owners are swapped before the icons go back, so each icon lands in its new owner's box.
    SwapTableOwners();
    ReturnToBoxes(true);
    Speak(sgAcceptReply);
    PlayersTurn();
    Traded = true;
}

void TMarketForm::DenyBtnClick() {
    PlayResponse();
    UserMerchant->AnswerProposal(anNo, Err);
    Speak(sgDenyReply);
    PlayersTurn(); // the denied icons stay on the table, to be reworked
}

void TMarketForm::DismissBtnClick() {
    PlayResponse();
    UserMerchant->Dismiss(Err);
    CloseTradingTable();
}

void TMarketForm::ChatBtnClick() {
    SendChat(true);
}

void TMarketForm::SendChat(bool clicked) {
    // The click sound plays only for the button, not for Enter in the field; empty text is not
    // sent.
    if (clicked) {
        PlayResponse();
    }
    if (!ChatEdit->text().isEmpty()) {
        UserMerchant->SendText(ChatEdit->text(), Err);
        ChatEdit->clear();
    }
}

void TMarketForm::AddIcons(const TTrade& goods, int owner, TGoodsContainer& box) {
    // One pile per kind; regrouping lays it out as single icons where they fit.
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        if (goods.Amount(kind) > 0) {
            // A template on the stack, never added to any container or to the divider; NewIcon
            // copies its kind, place and owner.
            const TGoodsIcon like(kind, QPoint(0, 0), owner, GoodsImages);
            NewIcon(like, box, goods.Amount(kind));
        }
    }
    RegroupContainer(box);
}

// The form owns every icon through Icons; the container and divider get raw pointers. The returned
// pointer stays valid until the icon is erased from Icons.
TGoodsIcon* TMarketForm::NewIcon(const TGoodsIcon& like, TGoodsContainer& container, int count) {
    auto icon =
        std::make_unique<TGoodsIcon>(like.Kind, like.BoundsRect.topLeft(), like.Owner, GoodsImages);
    icon->Count = count;
    icon->Container = &container;
    container.Items.append(icon.get());
    GoodsDivider->AddIcon(icon.get());
    Icons.push_back(std::move(icon));
    return Icons.back().get();
}

int TMarketForm::IconsPerKind(const TGoodsContainer& container, int owner) const {
    constexpr int kStep = 24;
    // Without an image list, icons are taken as one step (24 pixels) wide.
    const int iconWidth = GoodsImages != nullptr ? GoodsImages->ItemSize().width() : kStep;
    if (&container != Table.get()) {
        // In a box, as many 24-pixel steps as fit after the margin and one icon width. With a box
        // 197 wide, no margin and 32-pixel pictures: (197 − 0 − 32) / 24 + 1 = 7.
        return std::max(1,
                        (container.BoundsRect.width() - container.MarginX - iconWidth) / kStep + 1);
    }
    // The table's row of a party is shared by the kinds it holds there.
    std::array<bool, kGoodsKindCount> present{};
    for (const TGoodsIcon* icon : container.Items) {
        if (icon->Owner == owner) {
            present[icon->Kind] = true;
        }
    }
    const auto kinds =
        std::max<int>(1, static_cast<int>(std::count(present.begin(), present.end(), true)));
    // The table's width, 338, gives 14 steps shared among this party's kinds, but at least 2 each:
    // with 3 kinds 14 / 3 = 4; with 10 kinds, 2.
    return std::max(2, container.BoundsRect.width() / kStep / kinds);
}

void TMarketForm::Regroup() {
    RegroupContainer(*PartnerBox);
    RegroupContainer(*PlayerBox);
    RegroupContainer(*Table);
}

void TMarketForm::RegroupContainer(TGoodsContainer& container) {
    // The icons of each party and kind, in the container's order.
    std::array<std::array<QList<TGoodsIcon*>, kGoodsKindCount>, 2> groups;
    for (TGoodsIcon* icon : container.Items) {
        groups[icon->Owner == kPartnerOwner ? 0 : 1][icon->Kind].append(icon);
    }
    QSet<TGoodsIcon*> spare;
    for (const auto& byKind : groups) {
        for (const QList<TGoodsIcon*>& group : byKind) {
            if (group.isEmpty()) {
                continue;
            }
            int units = 0;
            for (const TGoodsIcon* icon : group) {
                units += icon->Count;
            }
            // Units are spread over at most the allowed number of icons: each icon holds 1 except
            // the last, which takes the rest. With 10 units and room for 7, that gives six icons
            // of 1 and one of 4; with 3 units, three icons of 1.
            const int wanted = std::min(units, IconsPerKind(container, group[0]->Owner));
            for (int i = 0; i < wanted; ++i) {
                const int count = i + 1 < wanted ? 1 : units - (wanted - 1);
                // Existing icons are reused in their order. Missing ones copy the group's last
                // icon and are appended to the container, not to the group being read.
                if (i < group.size()) {
                    group[i]->Count = count;
                } else {
                    NewIcon(*group.last(), container, count);
                }
            }
            // Icons beyond the wanted number are left over and freed below.
            for (qsizetype i = wanted; i < group.size(); ++i) {
                spare.insert(group[i]);
            }
        }
    }
    if (spare.isEmpty()) {
        return;
    }
    const auto isSpare = [&spare](TGoodsIcon* icon) { return spare.contains(icon); };
    // Spare icons leave the container, the divider's list and the drag before they are freed, so
    // no list keeps a pointer to a freed icon.
    container.Items.removeIf(isSpare);
    GoodsDivider->Icons.removeIf(isSpare);
    GoodsDivider->Dragged.removeIf(isSpare);
    // Their old places are repainted, since the divider no longer draws them there.
    for (TGoodsIcon* icon : spare) {
        GoodsDivider->update(icon->BoundsRect);
    }
    std::erase_if(Icons,
                  [&](const std::unique_ptr<TGoodsIcon>& icon) { return isSpare(icon.get()); });
}

// Rebuilds every container's list from each icon's Container field, in Icons order; callers change
// Container first and call this afterwards.
void TMarketForm::SyncItems() {
    PartnerBox->Items.clear();
    PlayerBox->Items.clear();
    Table->Items.clear();
    for (const auto& icon : Icons) {
        icon->Container->Items.append(icon.get());
    }
}

void TMarketForm::OpenTradingTable() {
    // Without a counterpart ledger the table is not opened and the page does not change.
    if (Counterpart == nullptr || Counterpart->Goods == nullptr) {
        return;
    }
    WhyLabel->clear();
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        // Each box gets its party's demand per kind for the red dots, before the icons are added
        // and arranged.
        PartnerBox->Demand[static_cast<std::size_t>(k)] = Counterpart->Goods->Demand(kind);
        PlayerBox->Demand[static_cast<std::size_t>(k)] = UserMerchant->Goods->Demand(kind);
    }
    AddIcons(*Counterpart->Goods, kPartnerOwner, *PartnerBox);
    AddIcons(*UserMerchant->Goods, kPlayerOwner, *PlayerBox);
    PartnerBox->Arrange();
    PlayerBox->Arrange();
    // The market's page goes first, and with it its picture, before the table's is drawn.
    PageControl->setCurrentWidget(TradePage);
    RebuildBackground();
    CounterPartNameLabel->setText(PartnerName);
    NameLabel->setText(UserMerchant->Name);
    CounterPartNameLabel->raise();
    NameLabel->raise();
}

void TMarketForm::RebuildBackground() {
    // The old picture goes before the new one is drawn: at a scale each is a screenful.
    TradeBitmap = QImage();
    TradeBitmap = LoadGamePicture(QStringLiteral("Trade.bmp"));
    const int image = Counterpart->Image;
    // A picture number outside the position table, or a missing picture, leaves the plain table.
    if (!TradeBitmap.isNull() && image >= 0 &&
        image < static_cast<int>(std::size(kTradePicturePos))) {
        const QImage picture = LoadGamePicture(QStringLiteral("trade%1.bmp").arg(image));
        if (!picture.isNull()) {
            const qreal scale = TradeBitmap.devicePixelRatio();
            // Converted to a 32-bit format so QPainter can draw on it whatever format the file was
            // loaded in; the scale is set again afterwards.
            TradeBitmap = TradeBitmap.convertToFormat(QImage::Format_RGB32);
            TradeBitmap.setDevicePixelRatio(scale);
            QPainter painter(&TradeBitmap);
            painter.drawImage(kTradePicturePos[image], picture);
        }
    }
    // The painter has finished with the image by this point, since its scope has ended, so the
    // divider repaints the finished picture.
    GoodsDivider->update();
}

void TMarketForm::CloseTradingTable() {
    for (const auto& icon : Icons) {
        GoodsDivider->RemoveIcon(icon.get());
    }
    Icons.clear();
    // The table's picture is drawn again for the next trade.
    TradeBitmap = QImage();
    PageControl->setCurrentWidget(MarketPage);
    InviteBtn->setEnabled(true);
}

void TMarketForm::ReturnToBoxes(bool tableOnly) {
    for (const auto& icon : Icons) {
        // With tableOnly, only icons on the table go back; otherwise every icon returns to the box
        // of its current owner.
        if (!tableOnly || icon->Container == Table.get()) {
            icon->Container = icon->Owner == kPartnerOwner ? PartnerBox.get() : PlayerBox.get();
        }
    }
    SyncItems();
    Regroup();
    ArrangeAll();
}

void TMarketForm::SwapTableOwners() {
    // Only table icons change owner; an owner matching neither box stays as it is.
    for (TGoodsIcon* icon : Table->Items) {
        if (icon->Owner == PartnerBox->OwnerNumber) {
            icon->Owner = PlayerBox->OwnerNumber;
        } else if (icon->Owner == PlayerBox->OwnerNumber) {
            icon->Owner = PartnerBox->OwnerNumber;
        }
    }
}

void TMarketForm::ArrangeAll() {
    PartnerBox->Arrange();
    PlayerBox->Arrange();
    Table->Arrange();
}

void TMarketForm::ShowReceivedProposal() {
    ReturnToBoxes(false);
    // A positive entry means the partner gives that kind, a negative one that the player gives it.
    TOffer wanted = UserMerchant->Offer; // the player's view
    // Whole icons move to the table, and a pile gives up what is asked of it.
    const std::size_t before = Icons.size();
    // Only the icons present before the loop are visited, so the split-off icons created inside it
    // are not moved again. The reference stays valid because icons are held through pointers.
    for (std::size_t i = 0; i < before; ++i) {
        TGoodsIcon& icon = *Icons[i];
        std::int32_t& entry = wanted[icon.Kind];
        const std::int32_t asked = icon.Owner == kPartnerOwner ? entry : -entry;
        if (asked <= 0) {
            continue;
        }
        // A pile of 5 asked for 3 stays at 2 in its box, and a new icon of 3 goes to the table; a
        // pile asked for all it has moves whole.
        const int units = std::min(icon.Count, asked);
        if (units == icon.Count) {
            icon.Container = Table.get();
        } else {
            icon.Count -= units;
            NewIcon(icon, *Table, units);
        }
        // The entry shrinks by what was taken, so later icons of the same kind supply only the
        // remainder.
        entry += icon.Owner == kPartnerOwner ? -units : units;
    }
    SyncItems();
    Regroup();
    ArrangeAll();
    // A computer merchant's own proposal (a request, or a counter after a refusal) says why.
    if (dynamic_cast<TCPUMerchant*>(Counterpart) != nullptr && Counterpart->Goods != nullptr) {
        // The signs are flipped so the explanation sees the offer from the merchant's side.
        TOffer own = UserMerchant->Offer;
        for (std::int32_t& e : own) {
            e = -e; // the merchant's view
        }
        WhyLabel->setText(ExplainValuation(*Counterpart->Goods, own, anYes, true));
    }
    Speak(sgSuggest);
    AccBtn->show();
    DenyBtn->show();
}

void TMarketForm::ExplainAnswer(TAnswer answer) {
    // Other counterparts leave the explanation line as it is.
    if (dynamic_cast<TCPUMerchant*>(Counterpart) == nullptr) {
        return; // only the computer's merchants have a valuation to show
    }
    TOffer own = ProposalOffer;
    for (std::int32_t& e : own) {
        e = -e; // what the player asked for is what the merchant gives
    }
    WhyLabel->setText(ExplainValuation(proposalLedger_, own, answer, false));
}

void TMarketForm::Speak(TSpeechGroup group) {
    const TSpeechLine& line = ChooseSpeechLine(group);
    Bubble->Invalidate();
    Bubble->SetText(line.Text);
    Bubble->Invalidate();
    // The sound file is the line's name with ".wav" added, taken from the settings' sound path.
    PlaySound(Settings().SoundPath + line.Sound + QStringLiteral(".wav"), 1, 0, false, true);
}
