// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the trading table's buttons: a wooden plaque with a carved word, in a
// normal, a pressed and a pointed-at look.
#pragma once

#include <QSize>
#include <QString>

class TPictureButton;

void DecorateMarketButton(TPictureButton& button, const QString& caption, QSize size);
