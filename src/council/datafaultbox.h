// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the faults the data file readers report in message boxes, as the game does.
#pragma once

class QWidget;

void ShowDataFaultsInMessageBoxes(QWidget* parent);
