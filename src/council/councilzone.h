// SPDX-License-Identifier: GPL-3.0-or-later
// The hot zones of the council picture: who speaks when a figure is clicked, and where his
// speech bubble appears.
#pragma once

#include <QPoint>
#include <QRect>
#include <array>

struct TCouncilZone {
    // 0..4 the councillor of that advice category, 5 the leader of the meeting.
    int Speaker;
    QRect FigureRect;
    QPoint BubblePos;
    QRect TextRect;
    int BubbleImage;
};

constexpr int kLeader = 5;
constexpr int kCouncilZoneCount = 8;

// Tested in order; where zones overlap the lower number wins.
extern const std::array<TCouncilZone, kCouncilZoneCount> CouncilZones;
