// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/marketspeech.h"

#include "platform/random.h"

#include <array>

namespace {

using TLines = QList<TSpeechLine>;

// The table is indexed by the value of TSpeechGroup, so its eight lists must stay in the enum's
// order, from sgWelcome to sgDenyReply. A group added to the enum needs its own list here and a
// larger array size.
const std::array<TLines, 8>& AllLines() {
    // A function-local static is built once, on the first call, and lives until the program exits.
    // That is what lets SpeechLines and ChooseSpeechLine hand out references into it.
    static const std::array<TLines, 8> lines = {
        TLines{{QStringLiteral("Hmm.... vent mens jeg kommer med tilbudet mitt."),
                QStringLiteral("MrktAns1")},
               {QStringLiteral("Jeg vurderer hva jeg skal tilby deg... Vent"),
                QStringLiteral("MrktAns2")},
               {QStringLiteral("Nå skal du få et godt tilbud. Vent litt..."),
                QStringLiteral("MrktAns3")}},
        TLines{{QStringLiteral("Vær hilset, høvding. Hva vil du handle med? Kom med et tilbud."),
                QStringLiteral("MrktAcc1")},
               {QStringLiteral("Velkommen høvding. Foreslå noe vi kan bytte."),
                QStringLiteral("MrktAcc2")},
               {QStringLiteral("Hei. La meg se hva du har å tilby høvding. "),
                QStringLiteral("MrktAcc3")}},
        TLines{{QStringLiteral("Hmm... det må jeg overveie."), QStringLiteral("MrktRea1")},
               {QStringLiteral("Hmmm...  Jeg må tenke litt..."), QStringLiteral("MrktRea2")},
               {QStringLiteral("Jeg vurderer byttet... Vent."), QStringLiteral("MrktRea3")}},
        TLines{{QStringLiteral("Jeg godtar byttet."), QStringLiteral("MrktPA1a")},
               {QStringLiteral("Det ble et bra bytte."), QStringLiteral("MrktPA2a")},
               {QStringLiteral("Jeg er fornøyd med byttet. Du er en flink handelsmann."),
                QStringLiteral("MrktPA3a")}},
        TLines{{QStringLiteral("Nei, det går jeg ikke med på."), QStringLiteral("MrktNo1a")},
               {QStringLiteral("Det var ikke noe bra tilbud."), QStringLiteral("MrktNo2a")},
               {QStringLiteral("Jeg bytter ikke med hva som helst."), QStringLiteral("MrktNo3a")}},
        TLines{{QStringLiteral("Hva sier du til dette tilbudet?"), QStringLiteral("MrktPrp1")},
               {QStringLiteral("Her får du et godt tilbud."), QStringLiteral("MrktPrp2")},
               {QStringLiteral("La oss bytte disse varene."), QStringLiteral("MrktPrp3")},
               {QStringLiteral("Skal vi slå til på dette byttet?"), QStringLiteral("MrktPrp4")}},
        TLines{{QStringLiteral("Det er en fornøyelse å handle med deg. Har du flere forslag?"),
                QStringLiteral("MrktARe1")},
               {QStringLiteral("Det ble et bra bytte. Vil du bytte mer?"),
                QStringLiteral("MrktARe2")}},
        TLines{
            {QStringLiteral("Neivel. Foreslå noe annet vi kan bytte."), QStringLiteral("MrktDRe1")},
            {QStringLiteral("Neivel ikke det. Hva kan du tilby da?"), QStringLiteral("MrktDRe2")}},
    };
    return lines;
}

} // namespace

const QList<TSpeechLine>& SpeechLines(TSpeechGroup group) {
    // The group must be one of the eight enumerators, because operator[] on std::array checks no
    // bounds.
    return AllLines()[static_cast<std::size_t>(group)];
}

const TSpeechLine& ChooseSpeechLine(TSpeechGroup group) {
    const TLines& lines = SpeechLines(group);
    // Every group has at least two lines, so the count passed to Random is never zero. The
    // reference returned points into the static table, so it stays valid after the call.
    return lines.at(Random(static_cast<int>(lines.size())));
}
