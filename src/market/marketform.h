// SPDX-License-Identifier: GPL-3.0-or-later
// The market window: the market square, where the player sees who is at the market and
// invites one of them, and the trading table, where both parties' goods lie as icons that
// the player drags onto the table to build a proposal.
#pragma once

#include "market/marketdata.h"
#include "market/marketspeech.h"
#include "market/merchant.h"
#include "market/offer.h"
#include "market/trade.h"

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TCPUMerchant;
class TClient;
class TCustomImage;
class TGoodsContainer;
class TGoodsDivider;
class TGoodsIcon;
class TINetMsgDlg;
class TImageList;
class TLocalMarket;
class TMarketDlg;
class TMerchant;
class TPictureButton;
class TSeparatedGoodsContainer;
class TTextBubbla;
class TTrade;
class TUserMerchant;

class TMarketForm : public QDialog {
    Q_OBJECT
  public:
    // Owner numbers of the icons: the counterpart's and the player's.
    static constexpr int kPartnerOwner = 1;
    static constexpr int kPlayerOwner = 2;

    // Reads the market keys of skorva.ini. Neither image list is owned: the bubble pictures
    // and the goods pictures belong to the main window.
    TMarketForm(QWidget* parent, const TImageList* bubbleImages, const TImageList* goodsImages);
    ~TMarketForm() override;

    // A visit: the market choice, the player's merchant with the village's ledger, the
    // market's merchants, then the window shown modally. Returns the window's result, or
    // Rejected at once when the choice is cancelled or the settings are faulty. One visit
    // per window: the main window creates a new one each time.
    int Run(const QString& chieftainName, int chieftainFace, TTrade& villageGoods);

    // Handlers of the controls.
    void MerchLBClick();
    void InviteBtnClick();
    void ProposeBtnClick();
    void AccBtnClick();
    void DenyBtnClick();
    void DismissBtnClick();
    void ChatBtnClick();

    // A proposal of the player's was accepted during the visit.
    bool Traded = false;
    int ListenPort = 5555;
    // Where the user's network market addresses are remembered: in the user's own folder,
    // or nowhere when there is none.
    QString ServerMemoryFile;

    QStackedWidget* PageControl;
    QWidget* MarketPage;
    TCustomImage* MainImage;
    QLabel* Label3;
    QLabel* Label1;
    QWidget* Panel1;
    TCustomImage* MerchImage;
    QLabel* InfoLabel;
    QWidget* Panel2;
    QListWidget* MerchLB;
    QPushButton* InviteBtn;
    QPushButton* Avsluta;
    // The network market's state: connected, not connected, or closed by the teacher.
    QLabel* NetStateLabel;
    QWidget* TradePage;
    TGoodsDivider* GoodsDivider;
    QLabel* CounterPartNameLabel;
    QLabel* NameLabel;
    TPictureButton* AccBtn;
    TPictureButton* ProposeBtn;
    TPictureButton* DenyBtn;
    TPictureButton* ChatBtn;
    TPictureButton* DismissBtn;
    QLineEdit* ChatEdit;

    // The pool of computer merchants, each with the ledger it trades with.
    struct TPooledMerchant {
        std::unique_ptr<TTrade> Goods;
        std::unique_ptr<TCPUMerchant> Merchant; // destroyed before its ledger
    };
    std::vector<TPooledMerchant> CPUMerchants;
    std::vector<TMarketData> Markets;
    QImage TradeBitmap;
    std::unique_ptr<TGoodsContainer> PartnerBox;
    std::unique_ptr<TGoodsContainer> PlayerBox;
    std::unique_ptr<TSeparatedGoodsContainer> Table;
    std::vector<std::unique_ptr<TGoodsIcon>> Icons;
    const TImageList* BubbleImages;
    const TImageList* GoodsImages;
    std::unique_ptr<TTextBubbla> Bubble;
    std::unique_ptr<TUserMerchant> UserMerchant;
    std::unique_ptr<TLocalMarket> Market;
    std::int32_t Err = 0; // the error out-parameter of the merchants and the market
    TOffer ProposalOffer{};
    // Why a computer merchant answered or proposed as it did, from its own valuation.
    QLabel* WhyLabel = nullptr;
    QString PartnerName;
    TMerchant* Counterpart = nullptr; // not owned
    TMarketDlg* MarketDlg;
    std::unique_ptr<TClient> Client; // the network market's client, or none
    TINetMsgDlg* NetMsgDlg;          // shown while a remote player considers an invitation

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreateMarketPage();
    void CreateTradePage();
    void ReadSettings();
    bool OpenNetworkMarket(const TMarketData& market);
    void ShowNetworkMessage(const QString& text, const QString& title = QStringLiteral("Valdrask"));
    void ShowNetState(int state);
    void AskForAnotherName(const QString& taken);
    // Asks for the market server's address, `why` first; remembers and returns what the
    // pupil typed, or false when the question is cancelled.
    bool AskForServer(const QString& why, const QString& suggestion);
    QString NetworkMarketName;
    bool AskedForServer = false; // once a visit
    void OpenLocalMarket(const TMarketData& market);
    void CentrePages();

    void MarketListChanged(int change, TMerchant* merchant);
    void MerchantEvent(int code);
    void AnswerInvitation();

    void OpenTradingTable();
    void CloseTradingTable();
    void RebuildBackground();
    void AddIcons(const TTrade& goods, int owner, TGoodsContainer& box);
    TGoodsIcon* NewIcon(const TGoodsIcon& like, TGoodsContainer& container, int count);
    // How many icons one party's goods of one kind may take in a container: the row of a
    // box, or a share of the table's row. More units than that lie as icons with a pile
    // last, so the window's work never grows with the amounts a party claims.
    int IconsPerKind(const TGoodsContainer& container, int owner) const;
    // Forms every container's piles anew: each party's units of a kind in a container are
    // single icons up to IconsPerKind, otherwise singles and one pile with the rest.
    void Regroup();
    void RegroupContainer(TGoodsContainer& container);
    // Each container's items anew from the icons' Container, in one pass.
    void SyncItems();
    void ShowReceivedProposal();
    // After an accepted exchange the table's goods change hands.
    void SwapTableOwners();
    void ReturnToBoxes(bool tableOnly);
    void ArrangeAll();
    void PlayersTurn();
    void SendChat(bool clicked);
    void Speak(TSpeechGroup group);
    void ExplainAnswer(TAnswer answer);
    TTrade proposalLedger_;

    QString configError_;
};
