// SPDX-License-Identifier: GPL-3.0-or-later
// An animal's token on the slaughter screen: one cow, pig, sheep or hen, alive or marked
// for slaughter.
#pragma once

#include "work/customcreature.h"

#include <cstdint>

class TCreature : public TCustomCreature {
  public:
    TCreature(TCustomDivider* divider, int x, int y, std::uint8_t kind, const TImageList* images,
              TCustomContainer* container);

    // Entering the slaughter pen deselects and marks the animal before it joins the pen.
    void SetContainer(TCustomContainer* container) override;
    // 0 alive (picture Kind), 1 marked (picture Kind + 4, the slaughtered look).
    void SetSlaughtered(std::uint8_t value);
    std::uint8_t Slaughtered() const { return slaughtered_; }

    std::uint8_t Kind;

  private:
    std::uint8_t slaughtered_ = 0;
};
