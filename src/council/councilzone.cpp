// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/councilzone.h"

namespace {

// Rectangles given by their edges: the left and top edges belong to the rectangle, the
// right and bottom edges do not.
constexpr QRect Edges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

constexpr QRect kText = Edges(30, 27, 179, 124);

} // namespace

const std::array<TCouncilZone, kCouncilZoneCount> CouncilZones = {{
    {0, Edges(400, 130, 456, 211), QPoint(181, 216), kText, 0},
    {0, Edges(400, 212, 506, 398), QPoint(181, 216), kText, 0},
    {1, Edges(445, 73, 507, 195), QPoint(218, 146), kText, 0},
    {2, Edges(299, 57, 391, 261), QPoint(137, 145), kText, 0},
    {3, Edges(210, 68, 380, 213), QPoint(254, 149), kText, 1},
    {4, Edges(64, 55, 180, 257), QPoint(131, 205), kText, 1},
    {kLeader, Edges(187, 262, 335, 414), QPoint(240, 285), kText, 1},
    {kLeader, Edges(244, 207, 301, 270), QPoint(240, 285), kText, 1},
}};
