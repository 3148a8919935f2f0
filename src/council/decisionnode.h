// SPDX-License-Identifier: GPL-3.0-or-later
// One task of the decision window: right for the season, or wrong with the reason why.
#pragma once

#include <QString>
#include <cstdint>

struct TDecisionNode {
    bool IsRight = false;
    QString Text;
    // Why a wrong task is wrong; empty for a right one.
    QString Comment;
    // +1 for a right task; minus the penalty for a wrong one.
    std::int32_t Score = 0;
};
