// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/zoneimage.h"

#include "controls/gamepicture.h"
#include "platform/errors.h"

#include <QFile>

TZoneImage::TZoneImage(QWidget* parent) : TCustomImage(parent) {
}

void TZoneImage::SetMaskFile(const QString& fileName) {
    if (fileName.compare(maskFile_, Qt::CaseInsensitive) == 0) {
        return;
    }
    mask_.Clear();
    maskFile_ = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileOpenError(QStringLiteral("Kan ikke åpne filen %1").arg(fileName));
    }
    mask_.Read(file, fileName);
}

int TZoneImage::ZoneAt(int x, int y) const {
    // The mask has the picture's logical size, whatever resolution it is shown at.
    return mask_.ZoneAt(x, y, PictureSize().width());
}
