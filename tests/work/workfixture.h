// SPDX-License-Identifier: GPL-3.0-or-later
// Small villages, token pictures and mouse helpers for the work and slaughter screen tests.
#pragma once

#include "controls/imagelist.h"
#include "village/village.h"
#include "work/rect.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <ostream>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class QWidget;
class TCustomCreature;
class TCustomDivider;

// 24 × 24 pictures in plain colours; `count` of them.
std::unique_ptr<TImageList> MakeImages(int count);

// A person record; the village owns it once added.
THumanInfo* AddPerson(TVillage& village, std::uint8_t sex, std::uint8_t age,
                      std::uint8_t workKind = wkNone);
// A village with no persons and no animals.
std::unique_ptr<TVillage> EmptyVillage();

QPoint CentreOf(const TCustomCreature& token);
// A press at `from`, moves in a few steps to `to` and a release there, with `modifiers`
// held at the press.
void Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Click(QWidget* w, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A mouse move with no button held.
void Hover(QWidget* w, QPoint at);

std::vector<TCustomCreature*> SelectedOf(const TCustomDivider& divider);
