// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/zonemask.h"

#include "platform/errors.h"

#include <QIODevice>

void TZoneMask::Read(QIODevice& device, const QString& name) {
    bytes_.clear();
    const qint64 size = device.size();
    QByteArray bytes = device.read(size);
    // A short read throws before bytes_ is set, so the mask stays empty from the clear above.
    if (bytes.size() < size) {
        throw EError(QStringLiteral("Kunde inte läsa från fil: ") + name);
    }
    bytes_ = std::move(bytes);
}

int TZoneMask::ZoneAt(int x, int y, qint64 width) const {
    if (x < 0 || y < 0 || x >= width) {
        return 0;
    }
    // Width 640 at (10, 2) gives 1290; y has no upper check, so rows past the data fail the size
    // test.
    const qint64 offset = x + y * width;
    return offset < bytes_.size() ? static_cast<unsigned char>(bytes_[offset]) : 0;
}
