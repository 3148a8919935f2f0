// SPDX-License-Identifier: GPL-3.0-or-later
// The market choice and the market window, driven headless with their real timers.
#include "controls/customimage.h"
#include "controls/picturebutton.h"
#include "council/textbubbla.h"
#include "ledgers.h"
#include "market/cpumerchant.h"
#include "market/goodscontainer.h"
#include "market/goodsdivider.h"
#include "market/goodsicon.h"
#include "market/marketdlg.h"
#include "market/marketform.h"
#include "market/marketspeech.h"
#include "market/separatedgoodscontainer.h"
#include "market/usermerchant.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "sound/soundplayerstate.h"
#include "testpictures.h"
#include "whenmodal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The text of the message box that comes up, which is then closed with its default button.
void AnswerNextMessage(QString* text) {
    WhenModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->defaultButton() != nullptr ? box->defaultButton()->click() : box->accept();
    });
}

// Answers the next `count` message boxes with Yes (or their default), collecting their texts.
void AnswerMessages(QStringList* texts, int count) {
    if (count <= 0) {
        return;
    }
    WhenModal<QMessageBox>([texts, count](QMessageBox* box) {
        texts->append(box->text());
        AnswerMessages(texts, count - 1);
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            yes->click();
        } else {
            box->defaultButton() != nullptr ? box->defaultButton()->click() : box->accept();
        }
    });
}

bool IsSpeech(TSpeechGroup group, const QString& text) {
    for (const TSpeechLine& line : SpeechLines(group)) {
        if (line.Text == text) {
            return true;
        }
    }
    return false;
}

// A program folder with a settings file of two local markets and two computer merchants.
class MarketWindow : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        saved = Settings();
        Settings().ProgramFolder = folder.path() + QLatin1Char('/');
        Settings().PicsPath = folder.path() + QLatin1Char('/');
        Settings().SoundOff = true;
        WriteSettings("[Market]\nMARKETS=2\nCPUMERCHANTS=2\n"
                      "[Market1]\nNAME=Kaupang\nCPUMERCHANTS=1\n"
                      "[Market2]\nTYPE=LOCAL\nNAME=Birka\nCPUMERCHANTS=5\n"
                      "[CPUMerchant1]\nNAME=Gorm fra Hedeby\nIMAGE=2\n"
                      "GOODS=(5,0,0,0,0,0)\nDEMANDS=(1,0,2,0,0,0)\n"
                      "[CPUMerchant2]\nNAME=Ulv fra Ribe\nIMAGE=5\nGOODS=(0,3,0,0,0,0)\n");
        RandSeed(3);
    }
    void TearDown() override { Settings() = saved; }

    void WriteSettings(const char* text) {
        QFile file(folder.filePath(QStringLiteral("skorva.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
    TSettings saved;
    std::unique_ptr<TImageList> goods = GoodsPictures();
    std::unique_ptr<TImageList> bubbles = BubblePictures();
};

QPoint Centre(const TGoodsIcon* icon) {
    return icon->BoundsRect.center();
}

} // namespace

TEST_F(MarketWindow, ChoiceWithoutAMarketCanOnlyBeCancelled) {
    TMarketDlg dlg;
    dlg.SetMarkets({});
    QString message;
    WhenModal<TMarketDlg>([&](TMarketDlg* d) {
        AnswerNextMessage(&message);
        d->OkBtn->click(); // the message box runs inside this click
        EXPECT_TRUE(d->isVisible());
        d->CancelBtn->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(message, QStringLiteral("Du har ikke valgt noe marked."));

    dlg.SetMarkets({QStringLiteral("Kaupang"), QStringLiteral("Birka")});
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(1);
        d->OkBtn->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.ChosenIndex(), 1);
}

TEST_F(MarketWindow, AGoodsListThatIsNotNumbersCancelsTheVisit) {
    WriteSettings("[Market]\nMARKETS=1\nCPUMERCHANTS=1\n[Market1]\nNAME=Ribe\n"
                  "[CPUMerchant1]\nDEMANDS=(1,to,0,0,0,0)\n");
    TTrade village = Ledger({1, 1, 1, 1, 1, 1});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    QString message;
    AnswerNextMessage(&message);
    EXPECT_EQ(form.Run(QStringLiteral("Harald"), 1, village), QDialog::Rejected);
    EXPECT_TRUE(message.contains(QStringLiteral("DEMANDS i [CPUMerchant1]")))
        << message.toStdString();
    EXPECT_FALSE(form.Traded);
    EXPECT_EQ(village, Ledger({1, 1, 1, 1, 1, 1}));
}

TEST_F(MarketWindow, InviteChecksComeBeforeTheInvitation) {
    TTrade village = Ledger({0, 0, 3, 0, 0, 0});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(0); // Kaupang: one merchant drawn from the pool
        d->OkBtn->click();
    });
    std::vector<QString> messages;
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        ASSERT_EQ(f->MerchLB->count(), 2);
        EXPECT_EQ(f->MerchLB->item(1)->text(), QStringLiteral("Harald")); // the player last
        const auto invite = [&](int row) {
            QString text;
            AnswerNextMessage(&text);
            f->MerchLB->setCurrentRow(row);
            f->InviteBtn->click();
            messages.push_back(text);
        };
        f->MerchLB->clearSelection();
        QString text;
        AnswerNextMessage(&text);
        f->InviteBtn->click();
        messages.push_back(text);
        invite(1);
        f->MerchLB->setCurrentRow(0);
        EXPECT_TRUE(f->MerchImage->isVisible());
        EXPECT_FALSE(f->InfoLabel->isVisible());
        f->InviteBtn->click(); // invites; the answer comes a second later
        EXPECT_EQ(f->UserMerchant->State, msInviting);
        invite(0);
        EXPECT_EQ(f->UserMerchant->State, msInviting);
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    EXPECT_EQ(messages, (std::vector<QString>{
                            QStringLiteral("Du har ikke valgt noen du vil invitere til handel."),
                            QStringLiteral("Du kan ikke handle med deg selv."),
                            QStringLiteral("Du har allerede invitert en handelsmann.")}));
}

// A whole visit: choose a market, invite a merchant, propose, hear the refusal and the
// counter-proposal, accept it.
TEST_F(MarketWindow, AWholeVisit) {
    TTrade village = Ledger({0, 0, 3, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    ASSERT_EQ(form.CPUMerchants.size(), 2u);
    TTrade& gorm = *form.CPUMerchants[0].Goods;

    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(1); // Birka asks for more merchants than the pool holds
        d->OkBtn->click();
    });
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        // Both merchants of the pool, then the player.
        ASSERT_EQ(f->MerchLB->count(), 3);
        EXPECT_EQ(f->MerchLB->item(2)->text(), QStringLiteral("Harald"));
        const auto gormRow =
            f->MerchLB->findItems(QStringLiteral("Gorm fra Hedeby"), Qt::MatchExactly);
        ASSERT_EQ(gormRow.size(), 1);
        f->MerchLB->setCurrentItem(gormRow[0]);

        QElapsedTimer clock;
        clock.start();
        f->InviteBtn->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));
        EXPECT_GE(clock.elapsed(), 900); // the merchant thinks for a second
        EXPECT_EQ(f->CounterPartNameLabel->text(), QStringLiteral("Gorm fra Hedeby"));
        EXPECT_EQ(f->NameLabel->text(), QStringLiteral("Harald"));
        EXPECT_TRUE(IsSpeech(sgGreeting, f->Bubble->Text()));
        EXPECT_TRUE(f->ProposeBtn->isVisible());
        EXPECT_FALSE(f->AccBtn->isVisible());
        EXPECT_FALSE(f->ChatEdit->isVisible());
        ASSERT_EQ(f->PartnerBox->Items.size(), 5);
        ASSERT_EQ(f->PlayerBox->Items.size(), 3);
        // The player lacks one silver: one red dot in the silver row of his box.
        EXPECT_EQ(f->PlayerBox->DemandDots().size(), 1);

        // All five silver with a band, dragged together; then one fur.
        DragMouse(f->GoodsDivider, QPoint(17, 31), QPoint(17 + 24 * 4 + 10, 45));
        DragMouse(f->GoodsDivider, Centre(f->PartnerBox->Items[0]), QPoint(300, 290));
        // The fur through the window: the drag goes on over the propose button and is
        // dropped there, on the table beneath it.
        TGoodsIcon* fur = f->PlayerBox->Items[0];
        QWindow* window = f->windowHandle();
        const auto at = [f](QWidget* w, QPoint p) { return w->mapTo(f, p); };
        QTest::mousePress(window, Qt::LeftButton, {}, at(f->GoodsDivider, Centre(fur)));
        QTest::mouseMove(window, at(f->GoodsDivider, QPoint(250, 320)));
        QTest::mouseMove(window, at(f->ProposeBtn, QPoint(10, 10)));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(f->ProposeBtn, QPoint(10, 10)));
        EXPECT_EQ(fur->Container, f->Table.get());
        EXPECT_EQ(f->UserMerchant->State, msMyTurn); // the button saw no click
        ASSERT_EQ(f->Table->Items.size(), 6);

        QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
        EXPECT_EQ(f->ProposalOffer, Offer({5, 0, -1, 0, 0, 0}));
        EXPECT_FALSE(f->ProposeBtn->isVisible());
        EXPECT_FALSE(f->GoodsDivider->isEnabled());
        EXPECT_TRUE(IsSpeech(sgReflect, f->Bubble->Text()));

        // Refused (it would be short of silver), the icons stay on the table...
        ASSERT_TRUE(QTest::qWaitFor([&] { return IsSpeech(sgRefused, f->Bubble->Text()); }, 3000));
        EXPECT_EQ(f->Table->Items.size(), 6);
        // Under the spoken line, why: from his own ledger of 5 silver, needing 1.
        EXPECT_EQ(f->WhyLabel->text(), QStringLiteral("Da ville jeg selv mangle sølv."));
        // ...and a second later its counter-proposal: the five silver for all three furs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->AccBtn->isVisible(); }, 3000));
        EXPECT_TRUE(IsSpeech(sgSuggest, f->Bubble->Text()));
        EXPECT_TRUE(f->DenyBtn->isVisible());
        EXPECT_EQ(f->UserMerchant->Offer, Offer({5, 0, -3, 0, 0, 0}));
        EXPECT_EQ(f->WhyLabel->text(), QStringLiteral("Jeg mangler pels, men har nok sølv."));
        EXPECT_EQ(f->Table->Items.size(), 8);

        QTest::mouseClick(f->AccBtn, Qt::LeftButton);
        EXPECT_TRUE(f->Traded);
        EXPECT_TRUE(IsSpeech(sgAcceptReply, f->Bubble->Text()));
        EXPECT_TRUE(f->Table->Items.isEmpty());
        EXPECT_EQ(f->PlayerBox->Items.size(), 5); // the silver changed hands
        EXPECT_EQ(f->PartnerBox->Items.size(), 3);
        for (const TGoodsIcon* icon : f->PlayerBox->Items) {
            EXPECT_EQ(icon->Kind, gkSilver);
        }
        EXPECT_TRUE(f->ProposeBtn->isVisible());
        EXPECT_TRUE(f->GoodsDivider->isEnabled());
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);

    EXPECT_TRUE(form.Traded);
    EXPECT_EQ(Amounts(village), (TSix{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Amounts(gorm), (TSix{0, 0, 3, 0, 0, 0}));
    // Nothing made or lost: the two ledgers together hold what they held before.
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        EXPECT_EQ(village.Amount(kind) + gorm.Amount(kind),
                  (TSix{5, 0, 3, 0, 0, 0})[static_cast<std::size_t>(k)]);
    }
}

namespace {

// Chooses Birka, the second market, when the market choice comes up.
void ChooseBirka() {
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(1);
        d->OkBtn->click();
    });
}

// Invites Gorm fra Hedeby from the market square; true once his trading table is open.
bool InviteGorm(TMarketForm* f) {
    f->MerchLB->setCurrentItem(
        f->MerchLB->findItems(QStringLiteral("Gorm fra Hedeby"), Qt::MatchExactly)[0]);
    f->InviteBtn->click();
    return QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000);
}

// Each side's icons, wherever they lie, hold what that side's ledger holds; a proposal waiting
// for the player's answer lies on the table, and otherwise the table is empty.
void ExpectTableMatchesLedgers(const TMarketForm* f) {
    TSix player{};
    TSix partner{};
    for (const auto& icon : f->Icons) {
        ++(icon->Owner == TMarketForm::kPlayerOwner ? player : partner)[icon->Kind];
    }
    EXPECT_EQ(player, Amounts(*f->UserMerchant->Goods));
    ASSERT_NE(f->Counterpart, nullptr);
    EXPECT_EQ(partner, Amounts(*f->Counterpart->Goods));
    int offered = 0;
    if (f->AccBtn->isVisible()) {
        for (const std::int32_t entry : f->UserMerchant->Offer) {
            offered += std::abs(entry);
        }
    }
    EXPECT_EQ(f->Table->Items.size(), offered);
}

} // namespace

// With sound on, every line is spoken to its end before the next: a merchant's answer that
// falls due while the player's proposal waits for the greeting is handled only afterwards, so
// the table never shows goods that are not there.
TEST_F(MarketWindow, WithSoundOnTheTableFollowsEveryAcceptedTrade) {
    Settings().SoundOff = false;
    Settings().SoundPath = QStringLiteral(VALDRASK_GAME_DIR "/Sound/");
    InitSound(nullptr);
    ASSERT_NE(SoundDevice(), nullptr);
    TTrade village = Ledger({0, 0, 3, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    ChooseBirka();
    int accepted = 0;
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        ASSERT_TRUE(InviteGorm(f));
        // Proposed while the greeting still plays: five silver for the three furs.
        DragMouse(f->GoodsDivider, QPoint(17, 31), QPoint(17 + 24 * 4 + 10, 45));
        DragMouse(f->GoodsDivider, Centre(f->PartnerBox->Items[0]), QPoint(300, 290));
        for (int i = 0; i < 3; ++i) {
            DragMouse(f->GoodsDivider, Centre(f->PlayerBox->Items[0]), QPoint(300, 330));
        }
        QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
        EXPECT_EQ(f->ProposalOffer, Offer({5, 0, -3, 0, 0, 0}));
        // Then whatever the merchant does, the player accepts, until he leaves or stops;
        // his leaving is told in a message box, which is closed.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->accept();
            }
        });
        closer.start(100);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 12000 && f->PageControl->currentWidget() == f->TradePage) {
            const bool traded = f->Traded;
            QTest::qWait(50);
            if (f->Traded && !traded) {
                ++accepted;
                ExpectTableMatchesLedgers(f);
            }
            if (f->AccBtn->isVisible()) {
                ExpectTableMatchesLedgers(f);
                QTest::mouseClick(f->AccBtn, Qt::LeftButton);
                ++accepted;
                ExpectTableMatchesLedgers(f);
                f->Traded = false; // to see the next acceptance
            }
        }
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    DoneSound();
    EXPECT_GE(accepted, 1);
    TTrade& gorm = *form.CPUMerchants[0].Goods;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        const auto kind = static_cast<TGoodsKind>(k);
        EXPECT_EQ(village.Amount(kind) + gorm.Amount(kind),
                  (TSix{5, 0, 3, 0, 0, 0})[static_cast<std::size_t>(k)]);
    }
}

// Leaving while trading tells the counterpart, and the merchant's own dismissal closes
// the table with a message.
TEST_F(MarketWindow, EndingATrade) {
    TTrade village = Ledger({0, 0, 0, 0, 0, 0});
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    TCPUMerchant& gorm = *form.CPUMerchants[0].Merchant;
    ChooseBirka();
    QString message;
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        ASSERT_TRUE(InviteGorm(f));
        // With only its own goods on the table the player is asked first; Yes proposes.
        DragMouse(f->GoodsDivider, Centre(f->PartnerBox->Items[0]), QPoint(300, 290));
        WhenModal<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Advarsel"));
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
        EXPECT_EQ(f->ProposalOffer, Offer({1, 0, 0, 0, 0, 0}));
        // Denied; a player holding nothing gives it nothing to ask for, so it ends the trade.
        AnswerNextMessage(&message);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f->PageControl->currentWidget() == f->MarketPage; }, 4000));
        EXPECT_TRUE(f->Icons.empty());
        EXPECT_EQ(f->UserMerchant->State, msIdle);

        // Invited again, then left while trading.
        f->InviteBtn->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    EXPECT_EQ(message, QStringLiteral("Gorm fra Hedeby vil ikke handle mer!"));
    EXPECT_FALSE(form.Traded);
    EXPECT_EQ(gorm.Partner, form.UserMerchant.get());
    form.UserMerchant.reset(); // as the window's destruction does
    EXPECT_EQ(gorm.State, msIdle);
    EXPECT_EQ(gorm.Partner, nullptr);
}

// Another party invites the player and proposes; the player denies, so the proposal's
// icons stay on the table for a counter-proposal.
TEST_F(MarketWindow, InvitedByAnotherParty) {
    TTrade village = Ledger({0, 0, 2, 0, 0, 0});
    TTrade othersGoods = Ledger({4, 0, 0, 0, 0, 0});
    TMerchant other(&othersGoods, QStringLiteral("Åsa"));
    TMarketForm form(nullptr, bubbles.get(), goods.get());
    WhenModal<TMarketDlg>([](TMarketDlg* d) {
        d->MarketLB->setCurrentRow(0);
        d->OkBtn->click();
    });
    QStringList messages;
    WhenModal<TMarketForm>([&](TMarketForm* f) {
        std::int32_t err = 0;
        // The first time she gives up while the player is still reading the question.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            messages.append(box->text());
            other.Dismiss(err);
            AnswerMessages(&messages, 2);
            box->button(QMessageBox::Yes)->click();
        });
        ASSERT_TRUE(other.Invite(f->UserMerchant.get(), err));
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 3; }, 3000));
        EXPECT_EQ(f->PageControl->currentWidget(), f->MarketPage);
        EXPECT_EQ(f->UserMerchant->State, msIdle);

        AnswerMessages(&messages, 1);
        ASSERT_TRUE(other.Invite(f->UserMerchant.get(), err));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f->PageControl->currentWidget() == f->TradePage; }, 3000));
        EXPECT_TRUE(IsSpeech(sgWelcome, f->Bubble->Text()));
        EXPECT_FALSE(f->ProposeBtn->isVisible());
        EXPECT_FALSE(f->GoodsDivider->isEnabled());
        EXPECT_EQ(f->CounterPartNameLabel->text(), QStringLiteral("Åsa"));

        // Two silver for one fur.
        ASSERT_TRUE(other.Propose(Offer({-2, 0, 1, 0, 0, 0}), err));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->AccBtn->isVisible(); }, 3000));
        EXPECT_EQ(f->Table->Items.size(), 3);
        QTest::mouseClick(f->DenyBtn, Qt::LeftButton);
        EXPECT_TRUE(IsSpeech(sgDenyReply, f->Bubble->Text()));
        EXPECT_EQ(f->Table->Items.size(), 3);
        EXPECT_TRUE(f->ProposeBtn->isVisible());
        EXPECT_TRUE(f->GoodsDivider->isEnabled());
        QTest::mouseClick(f->ProposeBtn, Qt::LeftButton);
        EXPECT_EQ(other.Offer, Offer({-2, 0, 1, 0, 0, 0})); // the same exchange, offered back

        AnswerMessages(&messages, 1);
        ASSERT_TRUE(other.Dismiss(err));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f->PageControl->currentWidget() == f->MarketPage; }, 3000));
        f->Avsluta->click();
    });
    form.Run(QStringLiteral("Harald"), 1, village);
    const QString question = QStringLiteral("Åsa vil handle med deg. Sier du ja til invitasjonen?");
    const QString gone = QStringLiteral("Åsa vil ikke handle mer!");
    // Her dismissal arrives while the question is still open.
    EXPECT_EQ(messages, (QStringList{question, gone, QStringLiteral("Han ble lei av å vente."),
                                     question, gone}));
    EXPECT_FALSE(form.Traded);
    EXPECT_EQ(Amounts(village), (TSix{0, 0, 2, 0, 0, 0}));
}
