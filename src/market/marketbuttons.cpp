// SPDX-License-Identifier: GPL-3.0-or-later
#include "market/marketbuttons.h"

#include "controls/gamepicture.h"
#include "controls/picturebutton.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws a rounded plank with a vertical gradient from `top` to `bottom` and a dark outline. The
// caption is written twice, a dark copy one pixel down-right as shadow and a light copy on top;
// `shift` moves both.
QPixmap Plaque(const QString& caption, QSize size, QColor top, QColor bottom, int shift) {
    QPixmap picture = NewPixmapCanvas(size);
    // Filled transparent so the corners outside the rounded rectangle show what is behind the
    // button.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel on each side so the 2-pixel outline, centred on the path, stays inside
    // the pixmap.
    const QRectF body = QRectF(QPointF(1, 1), QSizeF(size) - QSizeF(2, 2));
    QLinearGradient wood(body.topLeft(), body.bottomLeft());
    wood.setColorAt(0, top);
    wood.setColorAt(1, bottom);
    QPainterPath path;
    path.addRoundedRect(body, 7, 7);
    p.fillPath(path, wood);
    p.setPen(QPen(QColor(60, 35, 15), 2));
    p.drawPath(path);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    const QRectF text = body.translated(shift, shift);
    p.setPen(QColor(40, 22, 8));
    p.drawText(text.translated(1, 1), Qt::AlignCenter, caption);
    p.setPen(QColor(250, 235, 200));
    p.drawText(text, Qt::AlignCenter, caption);
    return picture;
}

} // namespace

void DecorateMarketButton(TPictureButton& button, const QString& caption, QSize size) {
    // The three looks differ only in colours and shift: Picture2 runs its gradient
    // darker-to-lighter and moves the caption one pixel down and right.
    button.resize(size);
    // The plaques are painted at the game's scale, and again when it changes.
    const auto paint = [&button, caption, size] {
        button.Picture1 = Plaque(caption, size, QColor(170, 115, 60), QColor(110, 70, 35), 0);
        button.Picture2 = Plaque(caption, size, QColor(110, 70, 35), QColor(150, 100, 50), 1);
        button.Picture3 = Plaque(caption, size, QColor(200, 145, 80), QColor(130, 85, 40), 0);
        button.update();
    };
    // Painted once now, then again by the registered callback each time the scale changes.
    paint();
    RedrawOnScaleChange(&button, paint);
    button.setCursor(Qt::PointingHandCursor);
    button.SetMoveFocus(true);
}
