// SPDX-License-Identifier: GPL-3.0-or-later
// The picture button's looks, the image controls' placement and transparency, image lists.
#include "controls/customimage.h"
#include "controls/imagelist.h"
#include "controls/picturebutton.h"
#include "controls/transparentimage.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a mouse event at a point local to the widget, maps the same point to global coordinates,
// and delivers it synchronously with sendEvent, so the button's look can be read on the very next
// line. The changed button is always the left one; buttons is the set held afterwards, LeftButton
// for a press and NoButton for a release.
void SendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

} // namespace

TEST(PictureButton, ClickOnlyWhenReleasedInsideAndAlwaysBackToNormal) {
    TPictureButton button;
    button.resize(40, 30);
    int clicks = 0;
    QObject::connect(&button, &TPictureButton::Click, [&] { ++clicks; });

    SendMouse(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(button.Look(), TPictureButton::lkPressed);
    // (100, 100) lies outside the 40 × 30 button, so this release must reset the look without
    // counting a click.
    SendMouse(button, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
    EXPECT_EQ(button.Look(), TPictureButton::lkNormal);
    EXPECT_EQ(clicks, 0);

    SendMouse(button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // A press at (5, 5) and a release at (6, 6), both inside, give exactly one click.
    SendMouse(button, QEvent::MouseButtonRelease, {6, 6}, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST(PictureButton, PointedLookEndsOnTheFirstTickWithoutMoves) {
    TPictureButton button;
    button.resize(40, 30);
    SendMouse(button, QEvent::MouseMove, {5, 5}, Qt::NoButton);
    EXPECT_EQ(button.Look(), TPictureButton::lkNormal) << "without MoveFocus moves do nothing";
    EXPECT_FALSE(button.TimerActive());

    button.SetMoveFocus(true);
    SendMouse(button, QEvent::MouseMove, {5, 5}, Qt::NoButton);
    EXPECT_EQ(button.Look(), TPictureButton::lkPointed);
    EXPECT_TRUE(button.TimerActive());
    // The move counted since the last tick keeps the look for one more tick.
    button.TimerTick();
    EXPECT_EQ(button.Look(), TPictureButton::lkPointed);
    // No move came since the previous tick, so this tick drops the pointed look and stops the
    // timer.
    button.TimerTick();
    EXPECT_EQ(button.Look(), TPictureButton::lkNormal);
    EXPECT_FALSE(button.TimerActive());
}

TEST(CustomImage, DestinationRectangle) {
    struct Case {
        bool stretch;
        bool center;
        QSize picture;
        QRect expected;
    };
    // Each case runs on a 100 × 50 control. Stretch fills the whole control, whatever centring
    // says. Centring 30 × 20 gives (100 − 30) / 2 = 35 and (50 − 20) / 2 = 15; for 131 × 61 it
    // gives −31 / 2 = −15 and −11 / 2 = −5.
    const Case cases[] = {
        {false, false, {30, 20}, {0, 0, 30, 20}},
        {true, true, {30, 20}, {0, 0, 100, 50}},
        {false, true, {30, 20}, {35, 15, 30, 20}},
        // Larger than the control: cut on both sides; odd differences truncate toward zero.
        {false, true, {131, 61}, {-15, -5, 131, 61}},
    };
    for (const Case& c : cases) {
        TCustomImage image;
        image.resize(100, 50);
        image.SetStretch(c.stretch);
        image.SetCenter(c.center);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::white);
        image.SetPicture(picture);
        // The picture's width in the message tells which case failed.
        EXPECT_EQ(image.DestRect(), c.expected) << c.picture.width();
    }
}

TEST(CustomImage, AutoSizeTakesThePictureSize) {
    TCustomImage image;
    image.resize(10, 10);
    // With AutoSize set before the picture, SetPicture resizes the control from 10 × 10 to the
    // picture's 64 × 48.
    image.SetAutoSize(true);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    image.SetPicture(picture);
    EXPECT_EQ(image.size(), QSize(64, 48));
}

TEST(TransparentImage, LowerLeftGreyShowsTheBackgroundThroughEveryGreyPixel) {
    const QRgb grey = qRgb(128, 128, 128);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 200));
    picture.setPixel(0, 3, grey);
    picture.setPixel(2, 1, grey);
    picture.setPixel(3, 3, qRgb(0, 0, 0)); // black stays black, not background

    QWidget parent;
    parent.resize(4, 4);
    // The parent paints its Window colour, red here, under its children, so any pixel the image
    // leaves see-through comes out red in grab().
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::red);
    parent.setPalette(p);
    auto* image = new TTransparentImage(&parent);
    image->setGeometry(0, 0, 4, 4);
    // The lower left of a 4 × 4 picture is pixel (0, 3), set grey above, so the key colour is grey
    // and both grey pixels, (0, 3) and (2, 1), must show the parent's red.
    image->SetTranspColourLoc(tclLowerLeft);
    image->SetPicture(picture);
    EXPECT_EQ(image->TranspColour(), grey);

    const QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 3), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(0, 0, 200));
    EXPECT_EQ(shown.pixel(3, 3), qRgb(0, 0, 0));

    // A colour set by hand wins and the location becomes custom.
    image->SetTranspColour(qRgb(0, 0, 200));
    EXPECT_EQ(image->TranspColourLoc(), tclCustom);
    // Once blue is the key, (1, 1), blue in the picture, shows the red background too.
    EXPECT_EQ(parent.grab().toImage().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(ImageList, LoadsInOrderWithTheMaskTransparentAndKeepsPlacesOfMissingPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ListImgs")));
    // PicsPath is pointed at the temporary folder, ending in a slash, and put back right after
    // loading so later tests read the real pictures.
    const QString saved = Settings().PicsPath;
    Settings().PicsPath = dir.path() + QStringLiteral("/");
    QImage a(8, 6, QImage::Format_RGB32);
    a.fill(qRgb(255, 0, 255));
    a.setPixel(1, 1, qRgb(10, 20, 30));
    ASSERT_TRUE(a.save(dir.path() + QStringLiteral("/ListImgs/a.bmp")));
    QImage b(8, 6, QImage::Format_RGB32);
    b.fill(qRgb(0, 255, 0));
    // Names resolve without regard to case, as every shipped file does.
    ASSERT_TRUE(b.save(dir.path() + QStringLiteral("/ListImgs/B.bmp")));

    // The key colour is a's fill, so all of a but (1, 1) turns transparent; "missing" has no file
    // yet keeps slot 1.
    const auto list = LoadImageList(qRgb(255, 0, 255), {"a", "missing", "b"});
    Settings().PicsPath = saved;
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ItemSize(), QSize(8, 6));
    const QImage first = list->Item(0).toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(first.pixel(1, 1), qRgb(10, 20, 30));
    // The empty slot reads back fully transparent at (0, 0).
    EXPECT_EQ(qAlpha(list->Item(1).toImage().pixel(0, 0)), 0);
    EXPECT_EQ(list->Item(2).toImage().pixel(3, 3), qRgb(0, 255, 0));
}
