// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/advicegenerator.h"

#include "council/datafile.h"

#include <QStringList>

TAdviceGenerator::TAdviceGenerator(const QString& fileName) {
    bool readable = true;
    for (std::size_t c = 0; c < Groups.size(); ++c) {
        // The call comes before `&& readable` so that every condition is still loaded and reported
        // after one fails.
        readable = Groups.at(c).LoadFromFile(fileName, AdviceConditionWords.at(c)) && readable;
    }
    if (!readable) {
        return; // already reported, once per condition
    }
    QStringList missing;
    for (std::size_t c = 0; c < Groups.size(); ++c) {
        const QString& condition = AdviceConditionWords.at(c);
        if (Groups.at(c).Nodes.empty()) {
            missing.append(condition + QStringLiteral(" (ingen råd)"));
            continue;
        }
        // Each condition must have an item for every category, or that councillor is silent under
        // it.
        for (int k = 0; k < kAdviceCategoryCount; ++k) {
            if (!Groups.at(c).HasCategory(k)) {
                missing.append(condition + QLatin1Char(' ') +
                               AdviceCategoryWords.at(static_cast<std::size_t>(k)));
            }
        }
    }
    // All gaps go into one report, for example "WINTER HUNTING, FROST (ingen råd)".
    if (!missing.isEmpty()) {
        ReportDataFault(QStringLiteral("Filen ") + fileName + QStringLiteral(" mangler råd for ") +
                        missing.join(QStringLiteral(", ")) +
                        QStringLiteral(". Disse rådgiverne har ingenting å si."));
    }
}

void TAdviceGenerator::Generate(int condition) {
    // The at() call throws std::out_of_range for a condition outside 0..5.
    const TAdviceGroup& group = Groups.at(static_cast<std::size_t>(condition));
    Current.clear();
    for (int k = 0; k < kAdviceCategoryCount; ++k) {
        // RandomNode gives nullptr for a category with no items, so Current always holds one entry
        // per category, some of them possibly null.
        Current.push_back(group.RandomNode(k));
    }
}

const TAdviceNode* TAdviceGenerator::AdviceNode(int category) const {
    // Also null before the first Generate, since Current is then empty.
    return category >= 0 && category < static_cast<int>(Current.size())
               ? Current.at(static_cast<std::size_t>(category))
               : nullptr;
}

QString TAdviceGenerator::AdviceText(int category) const {
    const TAdviceNode* node = AdviceNode(category);
    return node != nullptr ? node->Text : QString();
}
