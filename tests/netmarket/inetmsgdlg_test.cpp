// SPDX-License-Identifier: GPL-3.0-or-later
// The network wait dialog: it waits without blocking, and only its cancel button gives up.
#include "netmarket/inetmsgdlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(INetMsgDlg, ShowsWithoutBlockingAndOnlyTheCancelButtonGivesUp) {
    TINetMsgDlg dialog;
    int cancels = 0;
    int hides = 0;
    dialog.OnCancel = [&](TINetMsgDlg* sender) {
        EXPECT_EQ(sender, &dialog);
        EXPECT_FALSE(sender->isVisible()) << "hidden before OnCancel";
        ++cancels;
    };
    dialog.OnHide = [&](TINetMsgDlg*) { ++hides; };
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Internet"));
    EXPECT_EQ(dialog.CancelBtn->text(), QStringLiteral("Avbryt"));

    // ShowText returns at once with the dialog up.
    dialog.ShowText(QStringLiteral("Vent og se om handelsmannen vil handle med deg"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.Panel1->text(),
              QStringLiteral("Vent og se om handelsmannen vil handle med deg"));

    // Hidden by a merchant event: the hide action runs, the cancel action does not.
    dialog.hide();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(cancels, 0);

    dialog.ShowText(QStringLiteral("Igjen"));
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(cancels, 1);
}
