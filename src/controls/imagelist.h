// SPDX-License-Identifier: GPL-3.0-or-later
// A list of equally sized pictures drawn by index, with one mask colour made transparent.
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <memory>

class QPainter;

class TImageList {
  public:
    explicit TImageList(QSize itemSize) : size_(itemSize) {}

    QSize ItemSize() const { return size_; }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return static_cast<int>(items_.size()); }

    // Adds a picture with `mask` made transparent; a null picture adds an empty item so the
    // indexes of the later items stay as the caller numbered them.
    void Add(const QImage& picture, QRgb mask);
    const QPixmap& Item(int index) const;
    // Draws item `index` with its top-left corner at (x, y); a bad index draws nothing.
    void Draw(QPainter& painter, int x, int y, int index) const;

  private:
    QSize size_;
    QList<QPixmap> items_;
};

// Builds an image list from picture folder + "ListImgs/" + name + ".bmp" for each name in
// order. The item size is that of the first picture (of the first one that exists, when
// some are missing; 0 × 0 when none does). The caller owns the list.
std::unique_ptr<TImageList> LoadImageList(QRgb mask, const QStringList& names);
