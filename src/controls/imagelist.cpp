// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imagelist.h"

#include "controls/gamepicture.h"
#include "controls/gamescale.h"

#include <QPainter>

// The reload connection has no context object and its lambda holds a raw pointer to this list, so
// it must be cut here before the list is gone.
TImageList::~TImageList() {
    QObject::disconnect(reload_);
}

void TImageList::Add(const QImage& picture, QRgb mask) {
    // With no item size each item is a 1 × 1 transparent placeholder, so indexes still match the
    // names. A picture larger than the item is clipped to it.
    QPixmap item = size_.isEmpty() ? QPixmap(1, 1) : NewPixmapCanvas(size_);
    item.fill(Qt::transparent);
    if (!picture.isNull() && !size_.isEmpty()) {
        QPainter painter(&item);
        painter.drawImage(0, 0, MakeTransparent(picture, mask));
    }
    items_.append(item);
}

const QPixmap& TImageList::Item(int index) const {
    static const QPixmap empty;
    // A bad index returns a shared null pixmap rather than failing.
    return index >= 0 && index < Count() ? items_.at(index) : empty;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
    if (index >= 0 && index < Count() && !size_.isEmpty()) {
        painter.drawPixmap(x, y, items_.at(index));
    }
}

namespace {

QImage LoadListPicture(const QString& name) {
    return LoadGamePicture(QStringLiteral("ListImgs/") + name + QStringLiteral(".bmp"));
}

} // namespace

// The item size stays the one found at the first load; only the pixels are drawn again, at the new
// scale.
void TImageList::LoadItems() {
    items_.clear();
    for (const QString& name : names_) {
        Add(LoadListPicture(name), mask_);
    }
}

std::unique_ptr<TImageList> LoadImageList(QRgb mask, const QStringList& names) {
    QList<QImage> pictures;
    QSize size;
    // All pictures are loaded before the list is made, because the item size has to be known from
    // the first one that exists.
    for (const QString& name : names) {
        QImage picture = LoadListPicture(name);
        if (size.isEmpty() && !picture.isNull()) {
            size = LogicalSize(picture);
        }
        pictures.append(std::move(picture));
    }
    auto list = std::make_unique<TImageList>(size);
    for (const QImage& picture : pictures) {
        list->Add(picture, mask);
    }
    list->mask_ = mask;
    list->names_ = names;
    TImageList* loaded = list.get();
    list->reload_ =
        QObject::connect(&TGameScaleNotifier::Instance(), &TGameScaleNotifier::ScaleChanged,
                         [loaded] { loaded->LoadItems(); });
    return list;
}
