// SPDX-License-Identifier: GPL-3.0-or-later
// The council's data files and the quiz. The first byte chooses the reader, the rest is the
// file: 0 advice, 1 decisions, 2 events, 3 quiz (the file serves as both answer files). The
// bytes are cut into lines as a file read from disk is, then handed to the reader in memory.
#include "council/advicegroup.h"
#include "council/catastqueue.h"
#include "council/datafile.h"
#include "council/decisiongenerator.h"
#include "scratch.h"
#include "screens/firstquiz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (SetDataFaultHandler([](const QString&) {}), true);
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const QStringList lines = DataLines(Bytes(data + 1, size - 1));
    const QString file = QStringLiteral("data.txt");
    switch (data[0] % 4) {
    case 0:
        for (const QString& word : AdviceConditionWords) {
            TAdviceGroup group;
            group.LoadFromLines(lines, word);
            for (int category = 0; category < 8; ++category) {
                (void)group.RandomNode(category);
            }
        }
        break;
    case 1: {
        TDecisionGenerator decisions(lines, file);
        decisions.Deal();
        break;
    }
    case 2: {
        TCatastQueue queue;
        queue.LoadFromLines(lines, file);
        for (std::size_t i = 0; i <= queue.Nodes.size(); ++i) {
            queue.Next();
        }
        break;
    }
    default:
        (void)DrawQuiz(lines, lines);
        break;
    }
    return 0;
}
