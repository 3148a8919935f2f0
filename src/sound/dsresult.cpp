// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/dsresult.h"

// Gives the code's name, followed by a short description for the codes that have one; this text
// ends every EDSoundError message.
QString DSResultText(TDSResult code) {
    switch (code) {
    // Each case returns a fixed literal, so the function keeps no state and serves codes from any
    // device or buffer alike.
    case DSERR_ALLOCATED:
        return QStringLiteral("DSERR_ALLOCATED Resource already in use.");
    case DSERR_ALREADYINITIALIZED:
        return QStringLiteral("DSERR_ALREADYINITIALIZED The object is already initialized.");
    case DSERR_BADFORMAT:
        return QStringLiteral("DSERR_BADFORMAT The specified wave format is not supported.");
    case DSERR_BUFFERLOST:
        return QStringLiteral("DSERR_BUFFERLOST Buffer memory lost and must be restored.");
    // Codes like this one return only their name, with no description.
    case DSERR_CONTROLUNAVAIL:
        return QStringLiteral("DSERR_CONTROLUNAVAIL");
    case DSERR_GENERIC:
        return QStringLiteral("DSERR_GENERIC");
    case DSERR_INVALIDCALL:
        return QStringLiteral("DSERR_INVALIDCALL");
    case DSERR_INVALIDPARAM:
        return QStringLiteral("DSERR_INVALIDPARAM Invalid parameter passed.");
    case DSERR_NOAGGREGATION:
        return QStringLiteral("DSERR_NOAGGREGATION Object do not support aggregation.");
    case DSERR_NODRIVER:
        return QStringLiteral("DSERR_NODRIVER No sound driver available.");
    case DSERR_OTHERAPPHASPRIO:
        return QStringLiteral("DSERR_OTHERAPPHASPRIO");
    case DSERR_OUTOFMEMORY:
        return QStringLiteral("DSERR_OUTOFMEMORY Insufficient memory available.");
    case DSERR_PRIOLEVELNEEDED:
        return QStringLiteral("DSERR_PRIOLEVELNEEDED");
    case DSERR_UNINITIALIZED:
        return QStringLiteral("DSERR_UNINITIALIZED");
    case DSERR_UNSUPPORTED:
        return QStringLiteral("DSERR_UNSUPPORTED");
    // Any code without a case of its own gives "Unknown error", so the message always has some
    // text.
    default:
        return QStringLiteral("Unknown error");
    }
}
