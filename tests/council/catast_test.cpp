// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/advicenode.h"
#include "council/catastqueue.h"
#include "council/catastrules.h"
#include "fixture.h"
#include "platform/random.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

namespace {

// Builds a complete block for one kind: the picture after '-', the sound after '+', a title after
// '*' equal to the kind, and one story line.
QString Event(const QString& kind) {
    return QStringLiteral("NODE %1\n-%1.bmp\n+%1.wav\n*%1\nstory\nENDNODE\n").arg(kind);
}

// Runs season changes from autumn on and returns which of them brought an event.
QList<bool> RunChanges(TCatastQueue& queue, int changes, std::int32_t countdown = 1,
                       int period = 0) {
    QList<bool> struck;
    TSeason season = ssAutumn;
    for (int i = 0; i < changes; ++i) {
        // Each change gets a fresh village, so a mark can only come from this change; the
        // countdown carries over between changes as ApplyPendingEvent updates it.
        TVillage village;
        bool shown = false;
        ApplyPendingEvent(queue, village, season, countdown, 0, period,
                          [&shown](const TCatastNode&) { shown = true; });
        const bool marked =
            std::find(village.Marks.begin(), village.Marks.end(), true) != village.Marks.end();
        // An event shown must mark the village, and a change with no event must leave every mark
        // clear.
        EXPECT_EQ(shown, marked);
        struck.append(shown);
        season = NextSeason(season);
    }
    return struck;
}

} // namespace

TEST(CatastQueue, ReadsTheFormatRules) {
    TFixtureDir dir;
    TCatastQueue queue;
    queue.LoadFromFile(dir.Write(QStringLiteral("Catasts.txt"), QStringLiteral(R"(
outside
node _Fire
  NODE   _Visit  
*First title
 - visit.bmp 
*Second title
  Line one  

Line three
EnDnOdE
NODE _Frost
+ frost.wav
NODE inside a block is a story line
  endnode
NODE _Dryness
last story line, the file ends inside the block)")));
    // Only an upper-case NODE starts a block, so "node _Fire" is skipped, while the end marker
    // matches in any case. Kinds, pictures and story lines are trimmed, a blank story line stays
    // as an empty string, a later title replaces an earlier one, a NODE line inside a block is
    // story text, and _Dryness, with the file ending inside it, is kept.
    ASSERT_EQ(queue.Nodes.size(), 3U);
    const TCatastNode& visit = *queue.Nodes.at(0);
    EXPECT_EQ(visit.Kind, QStringLiteral("_Visit"));
    EXPECT_EQ(visit.Title, QStringLiteral("Second title"));
    EXPECT_EQ(visit.Picture, QStringLiteral("visit.bmp"));
    EXPECT_EQ(visit.Sound, QString());
    EXPECT_EQ(visit.Text,
              QStringList({QStringLiteral("Line one"), QString(), QStringLiteral("Line three")}));
    const TCatastNode& frost = *queue.Nodes.at(1);
    EXPECT_EQ(frost.Title, QString());
    EXPECT_EQ(frost.Sound, QStringLiteral("frost.wav"));
    EXPECT_EQ(frost.Text, QStringList({QStringLiteral("NODE inside a block is a story line")}));
    EXPECT_EQ(queue.Nodes.at(2)->Text.size(), 1);
    ASSERT_NE(queue.Current, nullptr);
    // Of the three events one is current and the other two wait in the deck.
    EXPECT_EQ(queue.Deck.size(), 2U);
}

TEST(CatastEvents, StrikeOnlyInTheirSeason) {
    struct TCase {
        QString File;
        QList<bool> Struck; // changes ending autumn, winter, spring, summer, autumn, winter
    };
    // With countdown 1 and period 0 nothing holds events back, so only the season decides: the
    // epidemic strikes at any change, a visit only at the two winters, frost only at summer, the
    // good harvest only at the two autumns.
    const TCase cases[] = {
        {Event(QStringLiteral("_Epidemy")), {true, true, true, true, true, true}},
        {Event(QStringLiteral("_Visit")) + Event(QStringLiteral("_Visit")),
         {false, true, false, false, false, true}},
        {Event(QStringLiteral("_Frost")), {false, false, false, true, false, false}},
        {Event(QStringLiteral("_GoodAutuHarvest")), {true, false, false, false, true, false}},
    };
    // The seed fixes how the deck is dealt.
    RandSeed(5);
    for (const TCase& c : cases) {
        TFixtureDir dir;
        TCatastQueue queue;
        queue.LoadFromFile(dir.Write(QStringLiteral("Catasts.txt"), c.File));
        EXPECT_EQ(RunChanges(queue, 6), c.Struck) << c.File.toStdString();
    }
}

// The countdown holds events back until it has run out, is set anew by each event, and once
// out lets the waiting event strike at the first season it fits.
TEST(CatastEvents, TheCountdownSpacesEventsOut) {
    struct TCase {
        QString File;
        std::int32_t Countdown;
        int Period;
        QList<bool> Struck; // changes ending autumn, winter, spring, summer, autumn, winter
    };
    // In the first case countdown 3 runs out at the third change, which strikes and sets it to 2,
    // so the next strike is the fifth. Frost's countdown runs out at the second change, in winter,
    // so the frost waits for summer, and then the period 9 outlasts the run. After the visit
    // strikes in winter, the period 5 has not run out by the next winter.
    const TCase cases[] = {
        {Event(QStringLiteral("_Epidemy")), 3, 2, {false, false, true, false, true, false}},
        {Event(QStringLiteral("_Epidemy")), 1, 1, {true, true, true, true, true, true}},
        {Event(QStringLiteral("_Frost")), 2, 9, {false, false, false, true, false, false}},
        {Event(QStringLiteral("_Visit")) + Event(QStringLiteral("_Visit")),
         1,
         5,
         {false, true, false, false, false, false}},
    };
    for (const TCase& c : cases) {
        TFixtureDir dir;
        TCatastQueue queue;
        queue.LoadFromFile(dir.Write(QStringLiteral("Catasts.txt"), c.File));
        EXPECT_EQ(RunChanges(queue, 6, c.Countdown, c.Period), c.Struck)
            << c.File.toStdString() << " countdown " << c.Countdown << " period " << c.Period;
    }
}

TEST(CatastEvents, FrostInSummerMarksTheVillageAndChoosesFrostAdvice) {
    TFixtureDir dir;
    TCatastQueue queue;
    queue.LoadFromFile(dir.Write(QStringLiteral("Catasts.txt"), Event(QStringLiteral("_Frost"))));
    TVillage village;
    std::int32_t countdown = 1;
    QString shown;
    const std::optional<TCatastSpecial> state =
        ApplyPendingEvent(queue, village, ssSummer, countdown, 0, 4,
                          [&shown](const TCatastNode& event) { shown = event.Title; });
    // The shown title is "_Frost" because Event writes the kind as the title.
    EXPECT_EQ(shown, QStringLiteral("_Frost"));
    EXPECT_EQ(state, csFrost);
    EXPECT_TRUE(village.Marks[vmFrost]);
    EXPECT_EQ(countdown, 4); // CATASTROPHY_RANDOM 0: exactly the period
    // The meeting after the change follows the new season, yet frost overrides it and picks the
    // frost decision file.
    const int condition = MeetingCondition(NextSeason(ssSummer), state.value_or(csNone));
    EXPECT_EQ(condition, adFrost);
    EXPECT_EQ(DecisionFiles.at(static_cast<std::size_t>(condition)),
              QStringLiteral("elsefrst.dec"));

    // Out of its season the frost waits; the countdown still goes down.
    TVillage quiet;
    EXPECT_EQ(ApplyPendingEvent(queue, quiet, ssAutumn, countdown, 0, 4, {}), std::nullopt);
    // The period 4 set by the strike drops by one although nothing strikes.
    EXPECT_EQ(countdown, 3);
    EXPECT_FALSE(quiet.Marks[vmFrost]);
    // StrikePendingEvent skips the countdown: in winter the frost still waits, and in summer it
    // strikes and marks the village.
    EXPECT_EQ(StrikePendingEvent(queue, quiet, ssWinter, {}), std::nullopt);
    EXPECT_EQ(StrikePendingEvent(queue, quiet, ssSummer, {}), csFrost);
    EXPECT_TRUE(quiet.Marks[vmFrost]);
}

TEST(CatastEvents, MeetingConditionFollowsSeasonUnlessFrostOrFire) {
    // Without a special state the meeting follows the season; fire or frost wins even in autumn.
    const std::tuple<TSeason, TCatastSpecial, int> cases[] = {
        {ssAutumn, csNone, adAutumn}, {ssWinter, csNone, adWinter}, {ssSpring, csNone, adSpring},
        {ssSummer, csNone, adSummer}, {ssAutumn, csFire, adFire},   {ssAutumn, csFrost, adFrost}};
    for (const auto& [season, state, condition] : cases) {
        EXPECT_EQ(MeetingCondition(season, state), condition);
    }
}

TEST(CatastQueue, UnknownKindsAreSkippedAndAnEmptyFileHoldsNothingBack) {
    TFixtureDir dir;
    {
        TFaultCatcher catcher;
        TCatastQueue queue;
        queue.LoadFromFile(
            dir.Write(QStringLiteral("a.txt"),
                      Event(QStringLiteral("_epidemy")) + Event(QStringLiteral("_Epidemy"))));
        // The misspelt kind is reported once, quoted with its line, and left out of the deck.
        ASSERT_EQ(catcher.Faults.size(), 1);
        EXPECT_TRUE(catcher.Faults.at(0).contains(QStringLiteral("«_epidemy» (linje 1)")));
        // The misspelt kind is never dealt, so the real epidemic strikes every change.
        EXPECT_EQ(RunChanges(queue, 4), QList<bool>({true, true, true, true}));
    }
    // A file with no blocks and a missing file are each reported once with their path, leave no
    // current event, and bring nothing in four changes.
    const QString empties[] = {dir.Write(QStringLiteral("b.txt"), QStringLiteral("no events\n")),
                               dir.Missing()};
    for (const QString& file : empties) {
        TFaultCatcher catcher;
        TCatastQueue queue;
        queue.LoadFromFile(file);
        EXPECT_EQ(catcher.Faults.size(), 1);
        EXPECT_TRUE(catcher.Faults.at(0).contains(file));
        EXPECT_EQ(queue.Current, nullptr);
        EXPECT_EQ(RunChanges(queue, 4), QList<bool>({false, false, false, false}));
    }
}
