// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle as the tokens and areas keep it: left and top inside, right and bottom just
// outside, so a 24-pixel token at x = 10 has Right = 34 and the area numbers of the screens
// read the way they are measured on the background pictures.
#pragma once

#include <QRect>
#include <utility>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    // True when the two share at least one pixel; an empty rectangle meets nothing.
    bool Intersects(const TRect& other) const {
        return !IsEmpty() && !other.IsEmpty() && Left < other.Right && other.Left < Right &&
               Top < other.Bottom && other.Top < Bottom;
    }
    void Offset(int dx, int dy) {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    // Left ≤ Right and Top ≤ Bottom, whichever corner was the anchor.
    TRect Normalized() const;
    QRect ToQRect() const { return {Left, Top, Width(), Height()}; }

    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect TRect::Normalized() const {
    TRect r = *this;
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
    }
    if (r.Top > r.Bottom) {
        std::swap(r.Top, r.Bottom);
    }
    return r;
}
