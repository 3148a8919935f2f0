// SPDX-License-Identifier: GPL-3.0-or-later
// Error of the wave file reader: the file cannot be opened or is not a usable wave file.
#pragma once

#include "platform/errors.h"

class EMMIOError : public EError {
  public:
    using EError::EError;
};
