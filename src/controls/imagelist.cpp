// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imagelist.h"

#include "controls/gamepicture.h"

#include <QPainter>

void TImageList::Add(const QImage& picture, QRgb mask) {
    QPixmap item(size_.isEmpty() ? QSize(1, 1) : size_);
    item.fill(Qt::transparent);
    if (!picture.isNull() && !size_.isEmpty()) {
        QPainter painter(&item);
        painter.drawImage(0, 0, MakeTransparent(picture, mask));
    }
    items_.append(item);
}

const QPixmap& TImageList::Item(int index) const {
    static const QPixmap empty;
    return index >= 0 && index < Count() ? items_.at(index) : empty;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
    if (index >= 0 && index < Count() && !size_.isEmpty()) {
        painter.drawPixmap(x, y, items_.at(index));
    }
}

std::unique_ptr<TImageList> LoadImageList(QRgb mask, const QStringList& names) {
    QList<QImage> pictures;
    QSize size;
    for (const QString& name : names) {
        QImage picture =
            LoadGamePicture(QStringLiteral("ListImgs/") + name + QStringLiteral(".bmp"));
        if (size.isEmpty() && !picture.isNull()) {
            size = picture.size();
        }
        pictures.append(std::move(picture));
    }
    auto list = std::make_unique<TImageList>(size);
    for (const QImage& picture : pictures) {
        list->Add(picture, mask);
    }
    return list;
}
