// SPDX-License-Identifier: GPL-3.0-or-later
// An image with an invisible second layer: a zone mask that gives every pixel of the picture
// a zone number (0 = none). The village picture and the map of the home countries use it.
#pragma once

#include "controls/customimage.h"
#include "controls/zonemask.h"

#include <QString>

class TZoneImage : public TCustomImage {
    Q_OBJECT
  public:
    explicit TZoneImage(QWidget* parent = nullptr);

    const QString& MaskFile() const { return maskFile_; }
    // Loads a mask file (a full path), unless it is the one loaded already (names compared
    // without regard to case). A file that cannot be opened raises EFileOpenError; one that
    // cannot be read whole raises EError "Kunde inte läsa från fil: " + name and leaves the
    // control without a mask.
    void SetMaskFile(const QString& fileName);

    // The zone at a point of the control: the mask's byte at x + y × the shown picture's
    // logical width (the mask keeps the logical size at every scale); 0 outside the mask or
    // without one.
    int ZoneAt(int x, int y) const;

  private:
    QString maskFile_;
    TZoneMask mask_;
};
