// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/dsounderror.h"

// A failed Stop, for example, gives "Error in TDSBuffer.Stop when calling Stop() : " followed by
// the code's text. ErrorCode keeps the raw code.
EDSoundError::EDSoundError(const QString& where, const QString& call, TDSResult code)
    : EError(QStringLiteral("Error in ") + where + QStringLiteral(" when calling ") + call +
             QStringLiteral(" : ") + DSResultText(code)),
      ErrorCode(code) {
}

void DSCheck(TDSResult code, const char* where, const char* call) {
    if (code != DS_OK)
        throw EDSoundError(QString::fromLatin1(where), QString::fromLatin1(call), code);
}
