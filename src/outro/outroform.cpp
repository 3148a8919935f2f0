// SPDX-License-Identifier: GPL-3.0-or-later
#include "outroform.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Each label is as wide as the picture, centred horizontally, top-aligned and transparent, so the
// picture shows through behind its text.
QLabel* MakeLabel(QWidget* parent, int height, int pixels, const char* colour, bool bold,
                  bool wrap) {
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    label->resize(TForm1::kPictureWidth, height);
    return label;
}

// Rendered at the screen's own resolution, so the picture is as sharp as its source at any
// scale the credits are drawn at.
QPixmap ClosingPicture() {
    // The pixmap is sized in device pixels and then given the ratio, so it lays out at the
    // picture's logical size; at ratio 2 it holds twice as many pixels in each direction.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSizeF(QSizeF(TForm1::kPictureWidth, TForm1::kPictureHeight) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QSvgRenderer renderer(QStringLiteral(":/outro/outro.svg"));
    QPainter painter(&picture);
    // The painter scales by the pixmap's ratio, so the logical rectangle fills the whole pixmap. A
    // resource that does not load leaves the picture black.
    renderer.render(&painter, QRectF(0, 0, TForm1::kPictureWidth, TForm1::kPictureHeight));
    return picture;
}

} // namespace

TForm1::TForm1(int intervalMs, QWidget* parent)
    : QWidget(parent), OutroImage(new QLabel(this)),
      NavnLabel(MakeLabel(this, 49, 37, "yellow", false, false)),
      ProdLabel(MakeLabel(this, 25, 19, "yellow", false, false)),
      MakerLabel(MakeLabel(this, 32, 27, "white", false, false)),
      AarLabel(MakeLabel(this, 25, 19, "yellow", false, false)),
      OverskriftLabel(MakeLabel(this, 43, 19, "yellow", false, true)),
      TekstLabel(MakeLabel(this, 105, 16, "white", true, true)), Timer1(new QTimer(this)) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Valdrask"));
    setStyleSheet(QStringLiteral("TForm1 { background: black; }"));
    setAttribute(Qt::WA_StyledBackground);

    OutroImage->setPixmap(ClosingPicture());
    OutroImage->resize(kPictureWidth, kPictureHeight);
    // Puts the picture under the labels, so the text is drawn on top of it.
    OutroImage->lower();
    NavnLabel->setText(QStringLiteral("Valdrask 2 for Windows95"));
    ProdLabel->setText(QStringLiteral("produsert av"));
    MakerLabel->setText(QStringLiteral("Valdrask-teamet"));
    AarLabel->setText(QStringLiteral("1997"));

    QFile credits(QStringLiteral(":/outro/credits.txt"));
    // Without the resource, pages_ stays empty and every page shows an empty heading and text.
    if (credits.open(QIODevice::ReadOnly)) {
        pages_ = ParseCredits(QString::fromUtf8(credits.readAll()));
    }

    // Placed before the first page is shown, because VisSide reads the picture's position.
    FormResize();
    // Page 1 shows at once and each tick shows the next; the tick after page kPageCount closes the
    // window, so it stays for kPageCount intervals in all.
    page_ = 1;
    VisSide(1);
    Timer1->setInterval(intervalMs);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    // Centred; truncating toward zero as the screen may be smaller than the picture.
    const int left = (width() - kPictureWidth) / 2;
    const int top = (height() - kPictureHeight) / 2;
    OutroImage->move(left, top);
    NavnLabel->move(left, top + 20);
    ProdLabel->move(left, top + 70);
    MakerLabel->move(left, top + 95);
    AarLabel->move(left, top + 135);
    OverskriftLabel->move(left, top + 200);
    TekstLabel->move(left, top + 250);
}

void TForm1::VisSide(int index) {
    const QRect picture = OutroImage->geometry();
    // Uses the same offsets from the picture as FormResize, so the text follows the picture
    // wherever it is.
    OverskriftLabel->move(picture.left(), picture.top() + 200);
    TekstLabel->move(picture.left(), picture.top() + 250);
    // An index outside the parsed pages blanks both labels, as when the resource held fewer pages
    // than kPageCount.
    const bool known = index >= 1 && index <= pages_.size();
    OverskriftLabel->setText(known ? pages_[index - 1].Heading : QString());
    TekstLabel->setText(known ? pages_[index - 1].Text : QString());
}

void TForm1::Timer1Timer() {
    ++page_;
    if (page_ <= kPageCount) {
        VisSide(page_);
    } else {
        // The timer stops before the close so that no further tick arrives. Closing the only
        // window ends QApplication::exec under Qt's default quit-on-last-window-closed setting.
        Timer1->stop();
        close();
    }
}
