// SPDX-License-Identifier: GPL-3.0-or-later
// The device's primary buffer: it carries the output format the game asks for.
#pragma once

#include "sound/dsbuffer.h"

#include <QString>

class TPrimaryDSB : public TDSBuffer {
  public:
    TPrimaryDSB(TDSound& device, std::uint32_t flags);

    void SetFormat(const TWaveFormat& fmt);
    // The format of a wave file; the file is closed again at once.
    void SetFormatFromFile(const QString& fileName);
    // Plays looping; the game never starts the primary buffer.
    void Play() override;
};
