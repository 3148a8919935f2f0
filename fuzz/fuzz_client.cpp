// SPDX-License-Identifier: GPL-3.0-or-later
// The network client's handling of what marketd and other games send, with the player's own
// moves in between. The input is a list of steps: a kind byte, a length byte and that many
// bytes. Kinds: 0 bytes from the server; 1 bytes from the partner's connection (or the
// newest caller's, opening one if there is none); 2 bytes from a new caller; 3 the player
// answers the invitation (yes when the bytes start with "A"); 4 the player proposes (six
// signed bytes); 5 the player answers the proposal; 6 the player dismisses the partner;
// 7 the player invites the first other merchant. No socket is ever connected.
//
// The player's ledger must never change but by an accepted trade, and then by exactly the
// offer the player proposed or accepted; identities on the market stay unique.
#include "market/trade.h"
#include "netmarket/client.h"
#include "netmarket/marketconnection.h"
#include "netmarket/netmarket.h"
#include "netmarket/netmerchant.h"
#include "scratch.h"

#include <QCoreApplication>
#include <QSet>
#include <QTcpSocket>

namespace {

TMarketConnection* Link(TClient& client) {
    return new TMarketConnection(new QTcpSocket, &client);
}

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_client";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    TTrade goods;
    for (int kind = 0; kind < kGoodsKindCount; ++kind) {
        goods.SetAmount(static_cast<TGoodsKind>(kind), static_cast<std::uint16_t>(10 + kind));
        goods.SetDemand(static_cast<TGoodsKind>(kind), 5);
    }
    TMerchant player(&goods, QStringLiteral("Åse"));
    TNetMarket market;
    {
        TClient client(&market, QStringLiteral("127.0.0.1"), 1);
        market.Client = &client;
        client.OnMessage = [](const QString&) {};
        client.UserMerchant = &player;
        client.Connected = true;
        client.ServerSocket = Link(client);

        std::size_t at = 0;
        while (at + 2 <= size) {
            const std::uint8_t kind = data[at] % 8;
            const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
            const QByteArray bytes = Bytes(data + at + 2, length);
            at += 2 + length;

            const TTrade before = goods;
            const TOffer offer = player.Offer;
            const TMerchantState state = player.State;
            std::int32_t err = kErrNone;
            switch (kind) {
            case 0:
                if (client.ServerSocket != nullptr) {
                    client.ReceiveFromServer(client.ServerSocket, bytes);
                }
                break;
            case 1:
            case 2: {
                TMarketConnection* link = client.PeerSocket;
                if (kind == 2 || link == nullptr) {
                    link = client.Callers.empty() ? nullptr : client.Callers.back();
                }
                if ((kind == 2 || link == nullptr) &&
                    client.Callers.size() < TClient::kMaxCallers) {
                    link = Link(client);
                    client.Callers.push_back(link);
                }
                if (link != nullptr) {
                    client.ReceiveFromPeer(link, bytes);
                }
                break;
            }
            case 3:
                player.AnswerInvitation(bytes.startsWith('A') ? anYes : anNo, err);
                break;
            case 4: {
                TOffer mine{};
                for (qsizetype k = 0; k < std::min<qsizetype>(bytes.size(), kGoodsKindCount); ++k) {
                    mine[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(bytes[k]);
                }
                player.Propose(mine, err);
                break;
            }
            case 5:
                player.AnswerProposal(bytes.startsWith('A') ? anYes : anNo, err);
                break;
            case 6:
                player.Dismiss(err);
                break;
            default:
                if (!client.Merchants.empty()) {
                    player.Invite(client.Merchants.front().Merchant.get(), err);
                }
                break;
            }

            // Goods move only by a trade the player agreed to: the player's proposal
            // accepted by the partner (on its connection, or relayed by the server), or the
            // partner's proposal accepted by the player.
            if (!(goods == before)) {
                const bool agreed = ((kind == 1 || kind == 0) && state == msProposed) ||
                                    (kind == 5 && state == msProposalReceived);
                Check(agreed);
                for (int k = 0; k < kGoodsKindCount; ++k) {
                    const auto g = static_cast<TGoodsKind>(k);
                    Check(goods.Demand(g) == before.Demand(g));
                    Check(goods.Amount(g) == before.Amount(g) + offer[static_cast<std::size_t>(k)]);
                }
            }
            QSet<std::int32_t> ids;
            for (const TMerchant* merchant : market.Merchants) {
                Check(!ids.contains(merchant->ID));
                ids.insert(merchant->ID);
            }
            Check(client.Callers.size() <= TClient::kMaxCallers);
        }
        market.Client = nullptr;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
