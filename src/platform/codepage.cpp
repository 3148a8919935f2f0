// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/codepage.h"

#include <QStringDecoder>
#include <array>

namespace {

// Code points of bytes 0x80..0x9F. The five bytes cp1252 leaves undefined map to the C1
// control with the same number, as Windows does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the cp1252 byte for one UTF-16 unit, or -1 when there is none. Units below 0x80 and from
// 0xA0 to 0xFF are the same number in both, so they pass straight through. Any other unit is
// searched for in kHigh, and its index gives the byte: a unit equal to kHigh[3] becomes 0x83. Half
// of a surrogate pair is never in the table, so a character outside the Basic Multilingual Plane
// gives -1.
int EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace

QString FromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}

// Writes one byte per UTF-16 unit, so a character made of a surrogate pair becomes two '?' bytes.
QByteArray ToCp1252(const QString& text, bool* ok) {
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (QChar c : text) {
        const int b = EncodeChar(c.unicode());
        if (b < 0) {
            all = false;
            out.append('?');
        } else {
            out.append(static_cast<char>(b));
        }
    }
    if (ok) {
        *ok = all;
    }
    return out;
}

bool FitsCp1252(const QString& text) {
    for (QChar c : text) {
        if (EncodeChar(c.unicode()) < 0) {
            return false;
        }
    }
    return true;
}

// The decoder checks the whole buffer before hasError is asked, so a single invalid sequence
// anywhere sends the whole file to cp1252. Pure ASCII is valid UTF-8 and reads the same either
// way.
QString DecodeDataFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return FromCp1252(bytes);
    }
    // The byte order mark is dropped only on the UTF-8 path; in cp1252 those bytes stay as the
    // characters they encode.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}
