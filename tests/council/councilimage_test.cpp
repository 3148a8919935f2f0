// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imagelist.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "fixture.h"
#include "platform/random.h"

#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One point inside each councillor's figure (0..4) and the leader's (5), from the zone table.
const QPoint kFigure[] = {{420, 150}, {450, 100}, {300, 100}, {250, 100}, {100, 100}, {250, 300}};

class CouncilImageTest : public testing::Test {
  protected:
    // Each fixture gets three blank white images and an advice file with one AUTUMN node per
    // category word, then starts the autumn meeting. The log records voices, advice sounds and
    // "alle" in the order the hall reports them.
    CouncilImageTest() : images_(QSize(209, 154)) {
        QImage blank(209, 154, QImage::Format_RGB32);
        blank.fill(Qt::white);
        for (int i = 0; i < 3; ++i) {
            images_.Add(blank, qRgb(255, 0, 255));
        }
        QString text;
        for (const QString& word : AdviceCategoryWords) {
            // Each node gives councillor k the sound "<word>.wav" and the text "<word> råd". The
            // tests below check clicks against exactly these two strings, for example
            // "HUNTING.wav" for the hunting councillor.
            text += QStringLiteral("NODE AUTUMN %1\n+%1.wav\n-%1 råd\nENDNODE\n").arg(word);
        }
        // The catcher collects the faults the reader reports while the file is read. It is
        // destroyed when the constructor returns, and its destructor clears the fault handler.
        TFaultCatcher catcher; // the other conditions are left out on purpose
        council_ = std::make_unique<TCouncilImage>(nullptr, 0, 0, nullptr, &images_,
                                                   dir_.Write(QStringLiteral("advice.txt"), text));
        // Only the file name is kept, so the tests can compare sounds as "z1.wav" whatever folder
        // the hall plays them from.
        council_->PlayVoice = [this](const QString& file) {
            log_.append(QFileInfo(file).fileName());
        };
        council_->OnAllAdvised = [this] { log_.append(QStringLiteral("alle")); };
        council_->OnAdvice = [this](const TAdviceNode& item) { log_.append(item.Sound); };
        council_->StartMeeting(adAutumn);
    }

    // This is a left click at the figure's point in the hall's own coordinates, so it hits the
    // same zone that ZoneAt finds for that point.
    void Click(int figure) {
        QTest::mouseClick(council_.get(), Qt::LeftButton, {}, kFigure[figure]);
    }

    TFixtureDir dir_;
    TImageList images_;
    std::unique_ptr<TCouncilImage> council_;
    QStringList log_;
};

} // namespace

TEST_F(CouncilImageTest, ZonesFollowTheTableInOrder) {
    // Zone 0 ends at y 210 and zone 1 starts at 212, so y 211 falls in no zone.
    EXPECT_EQ(council_->ZoneAt(455, 211), -1); // bottom edge of zone 0, above zone 1
    EXPECT_EQ(council_->ZoneAt(455, 210), 0);
    EXPECT_EQ(council_->ZoneAt(455, 212), 1);
    // When zones overlap, the first in table order wins. The point (300, 100) lies in zones 3 and
    // 4 and gives 3, whose speaker is figure 2.
    EXPECT_EQ(council_->ZoneAt(300, 100), 3); // inside zones 3 and 4: hunting
    // Every point in kFigure must land in a zone spoken for by that same figure, or Click(i) would
    // reach the wrong person.
    for (int figure = 0; figure < 6; ++figure) {
        const int zone = council_->ZoneAt(kFigure[figure].x(), kFigure[figure].y());
        ASSERT_GE(zone, 0);
        EXPECT_EQ(CouncilZones.at(static_cast<std::size_t>(zone)).Speaker, figure);
    }
    EXPECT_TRUE(council_->Bubble().Visible);
    // A click that hits no zone hides the bubble.
    QTest::mouseClick(council_.get(), Qt::LeftButton, {}, QPoint(455, 211));
    EXPECT_FALSE(council_->Bubble().Visible);
}

TEST_F(CouncilImageTest, LeaderSpeaksAfterHowManyHaveSpoken) {
    const QString opening = TCouncilImage::LeaderText(0);
    EXPECT_EQ(council_->Bubble().Text(), opening);
    // The opening bubble's corner at (240, 285) is also where the painting test looks for it.
    EXPECT_EQ(council_->Bubble().BoundsRect().topLeft(), QPoint(240, 285));
    EXPECT_TRUE(log_.isEmpty()); // the opening line is not spoken

    // The leader's line depends on how many different councillors have spoken: none gives the
    // opening line, one or two give z2, three or four give z3, and five give z4. For example,
    // after the step with BeforeLeader 2, three have spoken, so the text is z3's.
    const struct {
        int BeforeLeader; // councillor clicked first, -1 none
        QString Text;
        QString Sound;
    } steps[] = {
        {-1, opening, QStringLiteral("z1.wav")},
        {0, QStringLiteral("Hva har dere andre å legge til?"), QStringLiteral("z2.wav")},
        {1, QStringLiteral("Hva har dere andre å legge til?"), QStringLiteral("z2.wav")},
        {2, QStringLiteral("Er det noen som har noe å legge til?"), QStringLiteral("z3.wav")},
        {3, QStringLiteral("Er det noen som har noe å legge til?"), QStringLiteral("z3.wav")},
        {4, QStringLiteral("Takk for gode råd."), QStringLiteral("z4.wav")},
    };
    for (const auto& step : steps) {
        if (step.BeforeLeader >= 0) {
            Click(step.BeforeLeader);
            EXPECT_EQ(council_->Bubble().Text(),
                      AdviceCategoryWords.at(static_cast<std::size_t>(step.BeforeLeader)) +
                          QStringLiteral(" råd"));
        }
        // The log is cleared after the councillor's click, so it holds only what the leader's own
        // click logs.
        log_.clear();
        Click(kLeader);
        EXPECT_EQ(council_->Bubble().Text(), step.Text);
        EXPECT_EQ(log_, QStringList({step.Sound}));
    }
    EXPECT_EQ(council_->SpokenCount(), 5);
}

TEST_F(CouncilImageTest, AllAdvisedOnceAtTheFifthDifferentCouncillor) {
    // Clicking the same councillor five times plays the sound each time but counts him once.
    for (int i = 0; i < 5; ++i) {
        Click(acHunting);
    }
    EXPECT_EQ(council_->SpokenCount(), 1);
    EXPECT_EQ(log_, QStringList(5, QStringLiteral("HUNTING.wav")));
    log_.clear();
    // Councillors 2, 0, 1 and 3 make four who have spoken. The first click on 4 makes five, and
    // "alle" is logged just before his sound. The second click on 4 adds only the sound again.
    for (int k : {0, 1, 3, 4, 4}) {
        Click(k);
    }
    EXPECT_EQ(log_, QStringList({QStringLiteral("PEOPLE.wav"), QStringLiteral("CATTLE.wav"),
                                 QStringLiteral("AGRICULTURE.wav"), QStringLiteral("alle"),
                                 QStringLiteral("MISCELLANEOUS.wav"),
                                 QStringLiteral("MISCELLANEOUS.wav")}));
    // A new meeting starts the count again.
    council_->StartMeeting(adAutumn);
    EXPECT_EQ(council_->SpokenCount(), 0);
}

TEST_F(CouncilImageTest, TheKeysOneToSixDoWhatAClickOnTheirFigureDoes) {
    // A hidden hall takes no keys.
    QTest::keyClick(council_.get(), Qt::Key_1);
    EXPECT_EQ(council_->SpokenCount(), 0);
    council_->show();
    council_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(council_.get()));
    const auto key = [this](int figure) {
        // Qt's digit key codes are consecutive, so figures 0 to 5 map to keys 1 to 6.
        QTest::keyClick(council_.get(), static_cast<Qt::Key>(Qt::Key_1 + figure));
    };
    const auto click = [this](int figure) { Click(figure); };
    const char* const hints[] = {"Rådgiver for folket (1)",        "Rådgiver for buskapen (2)",
                                 "Rådgiver for jakt og fiske (3)", "Rådgiver for jordbruket (4)",
                                 "Rådgiver for andre saker (5)",   "Lederen av rådsmøtet (6)"};
    for (int figure = 0; figure < 6; ++figure) {
        SCOPED_TRACE(figure);
        EXPECT_EQ(TCouncilImage::FigureHint(figure), QString::fromUtf8(hints[figure]));
        // The figures before it called on first, so the leader has his last words.
        const auto meeting = [&](const std::function<void(int)>& call) {
            council_->StartMeeting(adAutumn);
            for (int before = 0; before < figure; ++before) {
                call(before);
            }
            log_.clear();
            call(figure);
            return log_ +
                   QStringList{council_->Bubble().Text(), QString::number(council_->SpokenCount())};
        };
        const QStringList byKey = meeting(key);
        EXPECT_EQ(byKey, meeting(click));
        // Usually the list holds one sound plus the text and the count, which makes 3. Figure 4 is
        // the fifth councillor, so "alle" adds one more, making 4. The leader, figure 5, after all
        // five councillors logs one sound, making 3.
        EXPECT_EQ(byKey.size(), figure == 4 ? 4 : 3); // the fifth councillor ends the meeting
    }
}

TEST(TextBubbla, LongTextGrowsBeyondTheTextAreaStillCentred) {
    TImageList images(QSize(209, 154));
    QWidget owner;
    TTextBubbla bubble(&owner, &images, 100, 50);
    bubble.TextRect = QRect(QPoint(30, 27), QPoint(178, 123));
    bubble.Visible = true;
    // TextRect is in the bubble's coordinates, and the bubble sits at (100, 50) in its owner. The
    // centre is therefore shifted by that offset.
    const QPoint centre = QPoint(100, 50) + bubble.TextRect.center();

    bubble.SetText(QStringLiteral("  Kort.  "));
    const QRect shortText = bubble.TextBounds();
    EXPECT_TRUE(bubble.BoundsRect().contains(shortText));
    EXPECT_LE((shortText.center() - centre).manhattanLength(), 2);

    // Each of the 40 spaces becomes "ord ", which gives 160 characters, far more than fits in the
    // text area.
    bubble.SetText(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("ord ")));
    const QRect longText = bubble.TextBounds();
    // Long text keeps to the area's width and grows in height, staying centred within 2 pixels.
    EXPECT_GT(longText.height(), bubble.TextRect.height());
    EXPECT_LE(longText.width(), bubble.TextRect.width());
    EXPECT_LE((longText.center() - centre).manhattanLength(), 2);

    // The text is drawn in full, above and below the text area too.
    QImage canvas(400, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        bubble.Paint(painter);
    }
    // A row has ink if any pixel in it is darker than middle grey.
    const auto inkInRow = [&canvas](int y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qGray(canvas.pixel(x, y)) < 128) {
                return true;
            }
        }
        return false;
    };
    bool above = false;
    bool below = false;
    // These are the rows between the text's top and the text area's top, with the area shifted
    // down by the bubble's y of 50.
    for (int y = longText.top(); y < 50 + bubble.TextRect.top(); ++y) {
        above = above || inkInRow(y);
    }
    for (int y = 50 + bubble.TextRect.bottom() + 1; y <= longText.bottom(); ++y) {
        below = below || inkInRow(y);
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
    // Extent must cover the whole grown text, not only the text area.
    EXPECT_TRUE(bubble.Extent().contains(longText));
}

TEST_F(CouncilImageTest, PaintsTheHallAndTheBubbleOverIt) {
    QPixmap hall(600, 480);
    hall.fill(Qt::darkGreen);
    council_->SetPicture(&hall);
    const QImage shot = council_->grab().toImage();
    // Far from the bubble only the hall shows; the opening bubble (white here) lies at
    // (240, 285) over it.
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::darkGreen));
    // The point (245, 290) lies 5 pixels inside the opening bubble's top-left corner at (240,
    // 285).
    EXPECT_EQ(shot.pixelColor(245, 290), QColor(Qt::white));
    QTest::mouseClick(council_.get(), Qt::LeftButton, {}, QPoint(10, 10)); // no zone
    // Once the bubble is hidden, the hall shows again at the same point.
    EXPECT_EQ(council_->grab().toImage().pixelColor(245, 290), QColor(Qt::darkGreen));
}
