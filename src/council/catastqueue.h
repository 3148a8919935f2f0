// SPDX-License-Identifier: GPL-3.0-or-later
// The events of the event file, dealt like a shuffled deck: the card on top waits until a
// season change at which it can happen.
#pragma once

#include "council/catastnode.h"

#include <QStringList>
#include <memory>
#include <vector>

class TCatastQueue {
  public:
    // Reads the file into Nodes, then turns up the first card. An unreadable file, a file
    // without events and events of unknown kinds are reported once; such events are never
    // dealt, and with nothing to deal no event is waiting.
    void LoadFromFile(const QString& fileName);
    // The same from the lines of the file `fileName`, already read.
    void LoadFromLines(const QStringList& lines, const QString& fileName);
    // Refills the deck with every event of a known kind, in random order.
    void Shuffle();
    // Turns up the next card, shuffling when the deck is used up; Current stays nullptr when
    // there is nothing to deal.
    void Next();

    std::vector<std::unique_ptr<TCatastNode>> Nodes;
    std::vector<TCatastNode*> Deck;
    TCatastNode* Current = nullptr;
};
