// SPDX-License-Identifier: GPL-3.0-or-later
// The two screens over seasons of a real village, the area music, and what the buffer shows.
#include "workfixture.h"

#include "platform/random.h"
#include "village/seasonchangeinfo.h"
#include "work/creature.h"
#include "work/creaturecontainer.h"
#include "work/creaturedivider.h"
#include "work/human.h"
#include "work/humancontainer.h"
#include "work/humancontainerii.h"
#include "work/humandivider.h"
#include "work/slaughterscreen.h"
#include "work/tokens.h"
#include "work/workscreen.h"

#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs a generated village through sixteen seasons with both screens' tokens wired to its birth
// and death callbacks. After every season it checks that token counts match the village, and at
// the end that the recorded births, deaths and slaughters account for every change in head counts.
TEST(SeasonChangeTest, TokensFollowTheVillageThroughSeasons) {
    // A fixed seed makes the village and its seasons repeat from run to run, so the expectations
    // that people are both born and die hold every time.
    RandSeed(20260);
    auto start = TVillage::CreateForCountry(0);
    TVillage& village = *start;
    auto personImages = MakeImages(3);
    auto animalImages = MakeImages(8);
    TWorkScreen work(personImages.get());
    TSlaughterScreen slaughter(animalImages.get());
    TSeasonChangeInfo record;
    // Each callback also writes into record, which the final balance reads; they must be set
    // before the first ChangeSeason or those events would reach neither screen nor record.
    village.OnPersonsBorn = [&](const THumanList& l) { work.PersonsBorn(l, record); };
    village.OnPersonsDied = [&](const THumanList& l) { work.PersonsDied(l, record); };
    village.OnAnimalsBorn = [&](const TAnimalCounts& c) { slaughter.AnimalsBorn(c, record); };
    village.OnAnimalsDied = [&](const TAnimalCounts& c) { slaughter.AnimalsDied(c, record); };
    // Tokens are built from the starting village, so the first season's checks compare against the
    // counts captured just below.
    BuildTokens(village, work, slaughter);

    const int startPersons = village.PersonCount();
    const TAnimalCounts startAnimals = village.Animals;
    std::array<int, kAnimalKindCount> slaughtered{};
    for (int season = 0; season < 16; ++season) {
        // One animal of a kind to the slaughter pen each season, as a drop would put it.
        const int kind = season % kAnimalKindCount;
        if (!slaughter.AnimalTokens(kind).empty()) {
            slaughter.AnimalTokens(kind).front()->SetContainer(slaughter.SlaughterPenContainer());
            // Counted only when a token was there to move, since an empty kind marks nothing and
            // the end balance subtracts this count.
            ++slaughtered.at(static_cast<std::size_t>(kind));
        }
        // The marked animal leaves the village counts here and its token goes on the next line,
        // before the season turns, so deaths and births can only touch tokens that are still live.
        slaughter.SlaughterMarked(village);
        slaughter.RemoveSlaughteredTokens();
        // Well fed but for one lean season a year, so that people are born and die.
        village.Reserve = (season % 4 == 2 ? 0.7L : 2.0L) * village.TotalConsumption();
        village.ChangeSeason();
        // The work screen's tokens are brought in line after the season change, then checked
        // against the new population below.
        work.SyncWorkTokens();
        slaughter.ArrangeLivePen();

        SCOPED_TRACE(season);
        for (int k = 0; k < kAnimalKindCount; ++k) {
            ASSERT_EQ(slaughter.AnimalTokens(k).size(), village.Animals.at(k)) << "kind " << k;
        }
        ASSERT_EQ(static_cast<int>(work.HumanTokens().size()), village.PersonCount());
        std::map<const THumanInfo*, int> shown;
        // Counts how often each person record appears among the work divider's tokens, so a record
        // shown twice or one left over after a death both fail below.
        for (const TCustomCreature* c : work.WorkDivider()->Creatures()) {
            ++shown[static_cast<const THuman*>(c)->Info];
        }
        for (int i = 0; i < village.PersonCount(); ++i) {
            const THumanInfo* p = village.Persons(i);
            // Children and adults each show exactly one token; any other person shows none.
            ASSERT_EQ(shown[p], p->IsChild() || p->IsAdult() ? 1 : 0) << "person " << i;
        }
    }

    const int born = record.Births(sxMale) + record.Births(sxFemale);
    int died = 0;
    for (int ageClass = 0; ageClass < kAgeClassCount; ++ageClass) {
        died += record.Deaths(ageClass);
    }
    EXPECT_GT(born, 0);
    EXPECT_GT(died, 0);
    // The population balances: start plus births of both sexes minus deaths over all age classes.
    EXPECT_EQ(village.PersonCount(), startPersons + born - died);
    for (int k = 0; k < kAnimalKindCount; ++k) {
        // Per kind, e.g. a kind starting at 5 that sent 4 to the pen, had 3 born and 2 die must
        // end at 2.
        EXPECT_EQ(int{village.Animals.at(k)}, startAnimals.at(k) - slaughtered.at(k) +
                                                  record.AnimalsBorn(k) - record.AnimalsDied(k))
            << "kind " << k;
    }

    // Freeing must empty every list and container both screens hold, not just the human token
    // list.
    FreeTokens(work, slaughter);
    EXPECT_TRUE(work.HumanTokens().empty());
    EXPECT_TRUE(work.WorkDivider()->Creatures().empty());
    EXPECT_TRUE(slaughter.SlaughterDivider()->Creatures().empty());
    EXPECT_TRUE(work.PoolContainer()->Creatures.empty());
    EXPECT_TRUE(slaughter.LivePen()->Creatures.empty());
}

// Hovers across the work divider and checks that entering an area starts its loop on channel 1,
// moving within the same area plays nothing again, and leaving every area for the pool or a border
// line stops the channel.
TEST(WorkScreenTest, AreaMusicSwitchesOncePerAreaAndStopsOverThePool) {
    auto images = MakeImages(3);
    TWorkScreen screen(images.get());
    std::vector<QString> events;
    // Records each call as text such as "play 1 jaktfisk.wav", keeping only the file name after
    // the last slash, so a whole step compares as one vector.
    screen.PlayLooped = [&](const QString& file, int channel) {
        events.push_back(QStringLiteral("play %1 %2").arg(channel).arg(file.section('/', -1)));
    };
    screen.StopChannel = [&](int channel) {
        events.push_back(QStringLiteral("stop %1").arg(channel));
    };
    QWidget* divider = screen.WorkDivider();

    struct Step {
        QPoint at;
        std::vector<QString> heard;
        int workSound;
    };
    // Each step is a point, the events one hover there must produce and the WorkSound after it;
    // (200, 250) expects no events because it lies in the same area as the step before.
    const std::vector<Step> steps = {
        {{100, 100}, {"play 1 jaktfisk.wav"}, wkHuntingFishing},
        {{200, 250}, {}, wkHuntingFishing},
        {{100, 300}, {"play 1 jordbruk.wav"}, wkFarming},
        {{300, 100}, {"play 1 boskap.wav"}, wkLivestock},
        {{300, 300}, {"play 1 hushåll.wav"}, wkHousehold},
        {{300, 30}, {"stop 1"}, wkNone},
        {{256, 285}, {"play 1 boskap.wav"}, wkLivestock},
        {{256, 286}, {"stop 1"}, wkNone}, // the line between the two areas
        {{256, 287}, {"play 1 hushåll.wav"}, wkHousehold},
        {{5, 5}, {"stop 1"}, wkNone},
    };
    for (const Step& step : steps) {
        // Cleared before each hover so a step sees only what that one move caused.
        events.clear();
        Hover(divider, step.at);
        EXPECT_EQ(events, step.heard) << step.at.x() << "," << step.at.y();
        EXPECT_EQ(screen.WorkSound(), step.workSound);
    }

    // Opening the screen silences everything, even with the mouse resting on an area.
    Hover(divider, {100, 100});
    events.clear();
    // Shown stops channels 1 to 4 and resets WorkSound to 0, so the next hover inside the same
    // hunting area counts as entering it again and plays its loop anew.
    screen.Shown();
    EXPECT_EQ(events, (std::vector<QString>{"stop 1", "stop 2", "stop 3", "stop 4"}));
    EXPECT_EQ(screen.WorkSound(), 0);
    events.clear();
    Hover(divider, {101, 100});
    EXPECT_EQ(events, std::vector<QString>{"play 1 jaktfisk.wav"});
}

// A pixel counts as blue when its blue channel is above 150 and red and green are both below 100;
// used to find the head count drawn after a drop.
bool IsBlue(QRgb p) {
    return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
}

// Drags the child token of a two-person village and reads the divider's off-screen buffer. It
// checks that the old place is repainted with the board, the token is drawn at its new place with
// its selection frame, and after the drop a blue head count appears.
TEST(WorkScreenTest, TheBufferShowsMovesFramesAndHeadCounts) {
    auto village = EmptyVillage();
    AddPerson(*village, sxMale, 30);
    AddPerson(*village, sxMale, 10);
    auto images = MakeImages(3);
    TWorkScreen screen(images.get());
    screen.BuildTokens(*village);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QWidget* divider = screen.WorkDivider();
    // A pixel near the bottom-left corner, away from any token, gives the board colour the vacated
    // spot must return to.
    const QRgb board = divider->grab().toImage().pixel(5, 470);
    // The child's token is expected to use picture 2, a single flat colour, so its centre pixel
    // stands for the whole token.
    const QRgb childColour = images->Item(2).toImage().pixel(12, 12);

    // Tokens follow the order the persons were added, so index 1 is the 10-year-old.
    const THuman& child = *screen.HumanTokens().at(1);
    const QPoint old = CentreOf(child);
    QTest::mousePress(divider, Qt::LeftButton, Qt::NoModifier, old);
    QTest::mouseMove(divider, old + QPoint(0, 50));
    QTest::mouseMove(divider, old + QPoint(0, 100));
    // Lets queued repaints reach the buffer before it is read.
    QCoreApplication::processEvents();
    QImage buffer = screen.WorkDivider()->Buffer().toImage();
    EXPECT_EQ(buffer.pixel(old), board) << "no trail where the token was";
    EXPECT_EQ(buffer.pixel(old + QPoint(0, 100)), childColour);
    EXPECT_EQ(buffer.pixel(child.BoundsRect.Left, child.BoundsRect.Top + 12), qRgb(0, 128, 0))
        << "the selection frame";

    // Dropped in the hunting area: the children's count appears beside the row.
    QTest::mouseRelease(divider, Qt::LeftButton, Qt::NoModifier, old + QPoint(0, 100));
    QCoreApplication::processEvents();
    buffer = screen.WorkDivider()->Buffer().toImage();
    ASSERT_EQ(child.Container(), screen.WorkArea(wkHuntingFishing));
    bool blue = false;
    // Searches rows 207 to 222 and columns 85 to 96, beside the hunting row, for any blue pixel
    // rather than one exact spot.
    for (int y = 87 + 120; y < 87 + 136; ++y) {
        for (int x = 53 + 32; x < 53 + 44; ++x) {
            blue = blue || IsBlue(buffer.pixel(x, y));
        }
    }
    EXPECT_TRUE(blue);
}

} // namespace
