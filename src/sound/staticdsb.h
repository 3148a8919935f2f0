// SPDX-License-Identifier: GPL-3.0-or-later
// A buffer that holds a whole wave file in device memory: the click, which must start at once.
#pragma once

#include "sound/secondarydsb.h"

#include <memory>

class TWaveReadStream;

class TStaticDSB : public TSecondaryDSB {
  public:
    // Loads all of the file's samples; the file is closed again before this returns.
    TStaticDSB(TDSound& device, const QString& fileName, std::uint32_t flags);

    void Restore() override;
    void SetPosition(std::uint32_t pos) override;
    std::uint32_t GetPosition() override;

    std::uint32_t Size = 0;

  protected:
    void DoPlay() override;

  private:
    TStaticDSB(TDSound& device, std::unique_ptr<TWaveReadStream> wave, std::uint32_t flags);
    void Load(TWaveReadStream& wave);
};
