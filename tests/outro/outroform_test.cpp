// SPDX-License-Identifier: GPL-3.0-or-later
#include "outroform.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The expected positions come from centring a 640x480 picture: (1024-640)/2 = 192 and (768-480)/2
// = 144. Every label keeps x 192 and sits at a fixed offset below the picture's top.
TEST(Outro, ThePictureIsCentredAndEveryPageHeadingSitsBelowIt) {
    TForm1 form;
    form.resize(1024, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.OutroImage->pos(), QPoint(192, 144));
    EXPECT_EQ(form.NavnLabel->geometry(), QRect(192, 164, 640, 49));
    EXPECT_EQ(form.AarLabel->pos(), QPoint(192, 279));
    EXPECT_EQ(form.OverskriftLabel->pos(), QPoint(192, 344));
    EXPECT_EQ(form.TekstLabel->pos(), QPoint(192, 394));
    EXPECT_EQ(form.NavnLabel->text(), QStringLiteral("Valdrask 2 for Windows95"));
    EXPECT_EQ(form.OverskriftLabel->text(), QStringLiteral("Tekster av:"));
    EXPECT_FALSE(form.TekstLabel->text().isEmpty());

    // The same centring gives (600-640)/2 = -20 and (400-480)/2 = -40. The picture is not clamped
    // into the window.
    form.resize(600, 400); // a screen smaller than the picture
    QApplication::processEvents();
    EXPECT_EQ(form.OutroImage->pos(), QPoint(-20, -40));
}

TEST(Outro, SixPagesThenTheProgramEnds) {
    TForm1 form(5); // five milliseconds a page instead of five seconds
    form.show();
    QStringList headings{form.OverskriftLabel->text()};
    // The first heading is taken before any tick. After that, each timeout while the form is still
    // visible adds the page it has just shown, so six headings mean five visible ticks before the
    // form hides.
    QObject::connect(form.Timer1, &QTimer::timeout, [&] {
        if (form.isVisible()) {
            headings.append(form.OverskriftLabel->text());
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
    const QStringList expected = {
        QStringLiteral("Tekster av:"),   QStringLiteral("Faktakontroll av:"),
        QStringLiteral("Programmering"), QStringLiteral("Bilder av:"),
        QStringLiteral("Lyd av:"),       QStringLiteral("Oversatt av:")};
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(form.Page(), 7);
    EXPECT_FALSE(form.Timer1->isActive());
}
