// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/textbubbla.h"

#include "controls/imagelist.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// Tall enough for any bubble text, so measuring never cuts lines off.
constexpr int kMeasureHeight = 1 << 20;

QFont BubbleFont(const QFont& base) {
    QFont font = base;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

} // namespace

TTextBubbla::TTextBubbla(QWidget* owner, const TImageList* images, int x, int y)
    : Owner_(owner), Images_(images) {
    const int w = images != nullptr ? images->Width() : 0;
    const int h = images != nullptr ? images->Height() : 0;
    BoundsRect_ = QRect(x, y, w, h);
    TextRect = QRect(0, 0, w, h);
}

void TTextBubbla::MoveTo(QPoint p) {
    Invalidate();
    BoundsRect_.moveTopLeft(p);
    Invalidate();
}

void TTextBubbla::Invalidate() const {
    if (Owner_ != nullptr) {
        Owner_->update(Extent());
    }
}

void TTextBubbla::Paint(QPainter& painter) const {
    if (!Visible) {
        return;
    }
    if (Images_ != nullptr) {
        Images_->Draw(painter, BoundsRect_.left(), BoundsRect_.top(), ImageIndex);
    }
    PaintText(painter);
}

QRect TTextBubbla::TextBounds() const {
    const QString s = Text_.trimmed();
    if (s.isEmpty()) {
        return QRect(BoundsRect_.topLeft() + TextRect.center(), QSize(0, 0));
    }
    const QFontMetrics metrics(BubbleFont(Owner_ != nullptr ? Owner_->font() : QFont()));
    // Measured like the left-aligned layout: the width of the widest line (a word wider than
    // the area widens it) and the height of all lines.
    const QRect measured = metrics.boundingRect(QRect(0, 0, TextRect.width(), kMeasureHeight),
                                                Qt::AlignLeft | Qt::TextWordWrap, s);
    // Halves are cut toward zero, so an odd difference leaves the extra pixel right and below.
    const int dx = (TextRect.width() - measured.width()) / 2;
    const int dy = (TextRect.height() - measured.height()) / 2;
    return QRect(BoundsRect_.left() + TextRect.left() + dx, BoundsRect_.top() + TextRect.top() + dy,
                 measured.width(), measured.height());
}

void TTextBubbla::PaintText(QPainter& painter) const {
    const QString s = Text_.trimmed();
    if (s.isEmpty()) {
        return;
    }
    const QRect t = TextBounds();
    // Laid out again in the full width of the text area (or the wider text), around the
    // measured centre, so the lines break exactly where they were measured.
    const int width = std::max(TextRect.width(), t.width());
    const QRect target(t.left() + (t.width() - width) / 2, t.top(), width, t.height());
    painter.save();
    painter.setFont(BubbleFont(Owner_ != nullptr ? Owner_->font() : painter.font()));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(target, kTextFlags | Qt::TextDontClip, s);
    painter.restore();
}
