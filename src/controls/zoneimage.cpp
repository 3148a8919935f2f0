#include "controls/zoneimage.h"

#include "platform/errors.h"

#include <QFile>

TZoneImage::TZoneImage(QWidget* parent) : TCustomImage(parent) {
}

void TZoneImage::SetMaskFile(const QString& fileName) {
    if (fileName.compare(maskFile_, Qt::CaseInsensitive) == 0) {
        return;
    }
    mask_.clear();
    maskFile_ = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileOpenError(QStringLiteral("Kan ikke åpne filen %1").arg(fileName));
    }
    const qint64 size = file.size();
    QByteArray bytes = file.read(size);
    if (bytes.size() < size) {
        throw EError(QStringLiteral("Kunde inte läsa från fil: ") + fileName);
    }
    mask_ = std::move(bytes);
}

int TZoneImage::ZoneAt(int x, int y) const {
    const qint64 width = Picture().width();
    if (x < 0 || y < 0 || x >= width) {
        return 0;
    }
    const qint64 offset = x + y * width;
    return offset < mask_.size() ? static_cast<unsigned char>(mask_[offset]) : 0;
}
