// SPDX-License-Identifier: GPL-3.0-or-later
// Dividing the village's work on the real work screen as a pupil does, by dragging tokens with
// the mouse; shared by the golden runs and the benchmarks' scripted game.
#pragma once

#include "village/humaninfo.h"
#include "work/customdivider.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humandivider.h"
#include "work/workscreen.h"

#include <QString>
#include <QTest>
#include <array>
#include <cstdint>
#include <optional>

// Two works for each group (children, women, men): the group's members alternate between them.
using TWorkPlan = std::array<std::array<std::uint8_t, 2>, 3>;

// A point where the token itself is hit: in a crowded row the tokens after it may cover it
// wholly, and then there is none until they have moved.
inline std::optional<QPoint> GripOf(const TCustomDivider& divider, const TCustomCreature& token) {
    const QRect r = token.BoundsRect.ToQRect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (divider.CreatureAt(x, y) == &token) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// Pressed at `from`, moved there in four steps and let go at `to`.
inline void DragWithMouse(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        QTest::mouseMove(w, from + (to - from) * i / kSteps);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// The group's members are shared between its two works by count, and any token of the group
// that can be grabbed in an area with too many is dragged to one with too few. Returns what
// went wrong, or nothing when the work is divided as planned.
inline std::optional<QString> DivideWorkByDragging(TWorkScreen& screen, const TWorkPlan& plan) {
    const auto groupOf = [](const THumanInfo& p) {
        return static_cast<std::size_t>(p.IsChild() ? 0 : p.IsWoman() ? 1 : 2);
    };
    std::array<std::array<int, kWorkKindCount>, 3> wanted{};
    std::array<int, 3> seen{};
    for (const auto& token : screen.HumanTokens()) {
        if (token->Divider == screen.WorkDivider()) { // the old and the small do no work
            const std::size_t g = groupOf(*token->Info);
            ++wanted.at(g).at(plan.at(g).at(static_cast<std::size_t>(seen.at(g)++ % 2)));
        }
    }
    for (int step = 0; step < 200; ++step) {
        std::array<std::array<int, kWorkKindCount>, 3> have{};
        for (const auto& token : screen.HumanTokens()) {
            if (token->Divider == screen.WorkDivider()) {
                ++have.at(groupOf(*token->Info)).at(token->Info->WorkKind);
            }
        }
        if (have == wanted) {
            return std::nullopt;
        }
        bool moved = false;
        for (const auto& token : screen.HumanTokens()) {
            if (token->Divider != screen.WorkDivider()) {
                continue;
            }
            const std::size_t g = groupOf(*token->Info);
            const std::uint8_t from = token->Info->WorkKind;
            if (have.at(g).at(from) <= wanted.at(g).at(from)) {
                continue;
            }
            const std::optional<QPoint> grip = GripOf(*screen.WorkDivider(), *token);
            if (!grip) {
                continue;
            }
            std::uint8_t to = 0;
            while (have.at(g).at(to) >= wanted.at(g).at(to)) {
                ++to;
            }
            THumanContainer* area = screen.WorkArea(to);
            DragWithMouse(screen.WorkDivider(), *grip, area->BoundsRect.ToQRect().center());
            if (token->Container() != area || token->Info->WorkKind != to) {
                return token->Info->Name + QStringLiteral(" did not land where dropped");
            }
            moved = true;
            break;
        }
        if (!moved) {
            return QStringLiteral("no token to move could be grabbed");
        }
    }
    return QStringLiteral("the work was not divided");
}
