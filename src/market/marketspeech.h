// SPDX-License-Identifier: GPL-3.0-or-later
// What the counterpart says at each step of a trade: the lines of each group, each with
// the name of its recorded sound.
#pragma once

#include <QList>
#include <QString>

enum TSpeechGroup {
    sgWelcome,     // the player accepted an invitation
    sgGreeting,    // the counterpart accepted the player's invitation
    sgReflect,     // the player proposed
    sgAgreed,      // the player's proposal was accepted
    sgRefused,     // the player's proposal was denied
    sgSuggest,     // the counterpart proposes
    sgAcceptReply, // the player accepted
    sgDenyReply,   // the player denied
};

struct TSpeechLine {
    QString Text;
    QString Sound; // in the sound folder, without ".wav"
};

const QList<TSpeechLine>& SpeechLines(TSpeechGroup group);

// One line of the group, chosen uniformly with the shared generator.
const TSpeechLine& ChooseSpeechLine(TSpeechGroup group);
