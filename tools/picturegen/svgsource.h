// SPDX-License-Identifier: GPL-3.0-or-later
// One SVG picture source and the renderable documents derived from it.
#pragma once

#include <QDomDocument>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// A variant is one look of a source: a season, a pressed button. Elements carrying
// data-only="a b" appear only in the variants named there.
struct Variant {
    QString key;
    QString output; // file name without extension; empty = only its crops are written
};

struct Crop {
    QString name; // '%' is replaced by the variant key
    QRect rect;
};

class SvgSource {
  public:
    bool load(const QString& path, QString* error);

    QSize size() const { return size_; }
    const std::vector<Variant>& variants() const { return variants_; }
    const std::vector<Crop>& crops() const { return crops_; }
    QString maskName() const { return maskName_; }
    QString keyColour() const { return key_; }

    // The picture of one variant: hit areas and crop marks removed.
    QByteArray pictureDocument(const QString& variant) const;
    // The part `rect` of a variant's picture as a document of its own, `rect` its view box.
    QByteArray cropDocument(const QString& variant, QRect rect) const;
    // The zone numbers in document order, each once.
    std::vector<int> zones() const { return zones_; }
    // Only the shapes of one zone, filled opaque white, for the mask.
    QByteArray zoneDocument(int zone, const QString& variant) const;

  private:
    QDomDocument pictureDom(const QString& variant) const;

    QDomDocument doc_;
    QSize size_;
    std::vector<Variant> variants_;
    std::vector<Crop> crops_;
    std::vector<int> zones_;
    QString maskName_;
    QString key_;
};
