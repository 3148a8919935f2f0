// SPDX-License-Identifier: GPL-3.0-or-later
// A list of equally sized pictures drawn by index, with one mask colour made transparent.
#pragma once

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <memory>

class QPainter;

class TImageList {
  public:
    explicit TImageList(QSize itemSize) : size_(itemSize) {}
    TImageList(const TImageList&) = delete;
    TImageList& operator=(const TImageList&) = delete;
    ~TImageList();

    QSize ItemSize() const { return size_; }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return static_cast<int>(items_.size()); }

    // Adds a picture with `mask` made transparent; a null picture adds an empty item so the
    // indexes of the later items stay as the caller numbered them. Sizes are logical: an item
    // holds as many device pixels as it covers at the game's scale.
    void Add(const QImage& picture, QRgb mask);
    const QPixmap& Item(int index) const;
    // Draws item `index` with its top-left corner at (x, y); a bad index draws nothing.
    void Draw(QPainter& painter, int x, int y, int index) const;

  private:
    friend std::unique_ptr<TImageList> LoadImageList(QRgb mask, const QStringList& names);
    void LoadItems();

    QSize size_;
    QList<QPixmap> items_;
    // A list loaded from files is loaded again at a new scale.
    QRgb mask_ = 0;
    QStringList names_;
    QMetaObject::Connection reload_;
};

// Builds an image list from picture folder + "ListImgs/" + name + ".bmp" for each name in
// order. The item size is that of the first picture (of the first one that exists, when
// some are missing; 0 × 0 when none does). The caller owns the list. When the game's scale
// changes the pictures are loaded again at the new resolution.
std::unique_ptr<TImageList> LoadImageList(QRgb mask, const QStringList& names);
