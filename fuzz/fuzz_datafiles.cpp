// The council's data files and the quiz. The first byte chooses the reader, the rest is the
// file: 0 advice, 1 decisions, 2 events, 3 quiz (the file serves as both answer files).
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
    const QString file = WriteScratch(QStringLiteral("data.txt"), data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        for (const QString& word : AdviceConditionWords) {
            TAdviceGroup group;
            group.LoadFromFile(file, word);
            for (int category = 0; category < 8; ++category) {
                (void)group.RandomNode(category);
            }
        }
        break;
    case 1: {
        TDecisionGenerator decisions(file);
        decisions.Deal();
        break;
    }
    case 2: {
        TCatastQueue queue;
        queue.LoadFromFile(file);
        for (std::size_t i = 0; i <= queue.Nodes.size(); ++i) {
            queue.Next();
        }
        break;
    }
    default:
        (void)LoadQuiz(file, file);
        break;
    }
    return 0;
}
