// SPDX-License-Identifier: GPL-3.0-or-later
// A call to the mixing device failed; the message names the method, the call and the code.
#pragma once

#include "platform/errors.h"
#include "sound/dsresult.h"

class EDSoundError : public EError {
  public:
    // "Error in " + where + " when calling " + call + " : " + the code's text.
    EDSoundError(const QString& where, const QString& call, TDSResult code);
    TDSResult ErrorCode;
};

// Raises EDSoundError unless `code` is DS_OK.
void DSCheck(TDSResult code, const char* where, const char* call);
