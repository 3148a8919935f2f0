// SPDX-License-Identifier: GPL-3.0-or-later
// The zone mask of a picture, without the widget: one byte per pixel, row after row, each a
// zone number (0 = none). Read from a file beside the picture; a short, long or empty file is
// accepted, and a point the bytes do not reach has no zone.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

class TZoneMask {
  public:
    // Reads the whole device. One that cannot be read whole raises EError
    // "Kunde inte läsa från fil: " + name and leaves the mask empty.
    void Read(QIODevice& device, const QString& name);
    void Clear() { bytes_.clear(); }

    // The zone at a point of a picture `width` pixels wide: the byte at x + y × width; 0
    // outside the picture's width, above or left of it, or beyond the bytes.
    int ZoneAt(int x, int y, qint64 width) const;

    const QByteArray& Bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};
