// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gamefonts.h"

#include <QApplication>
#include <QFont>

// Registers each substitution before the font is made, so the game's window fonts resolve to the
// installed free ones.
void UseGameFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    // Resolves through the substitution above to Liberation Sans, at a size in pixels rather than
    // points.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    QApplication::setFont(font);
}
