// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own standard texts in bokmål: file dialogs, message box buttons and context menus.
#pragma once

// Installs the bokmål translation of Qt's standard texts (built from qt_nb.ts) into the
// running application. Call it once the QApplication exists and before any window is made;
// a second call does nothing. False when the translation could not be loaded.
bool InstallTranslations();
