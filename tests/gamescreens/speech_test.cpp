// SPDX-License-Identifier: GPL-3.0-or-later
// The windows that speak or sound, against the real game folder, with sound off and — as the
// game ships — on (SDL's dummy driver and the generated sound files): every councillor's
// advice plays its own file, and every event of the event file shows its window and sounds.
#include "council/catastdlg.h"
#include "council/catastqueue.h"
#include "council/councilimage.h"
#include "council/councilzone.h"
#include "council/datafile.h"
#include "mainwindow/gamescreens.h"
#include "mainwindow/mainform.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "sound/soundplayer.h"
#include "sound/soundplayerstate.h"
#include "sound/streamingdsb.h"
#include "whenmodal.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The parameter says whether sound is on: SetUp sets SoundOff to its opposite, so the "On"
// instance plays through the sound system and the "Off" instance must leave channel 1 silent.
class Speech : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Settings() = LoadSettings(QStringLiteral(VALDRASK_GAME_DIR));
        Settings().SoundOff = !GetParam();
        // A fixed seed makes the game's random draws repeat the same way in every run, so the
        // advice and events heard are the same each time.
        RandSeed(17);
    }

    // The file channel 1 plays, or empty when it plays nothing.
    static QString Speaking() {
        const TStreamingDSB* channel = SoundChannel(1);
        // A channel that is missing or has already finished counts as silent, so a sound that
        // ended before the check reads as an empty name.
        return channel == nullptr || channel->GetFinished() ? QString() : channel->FileName;
    }
};

} // namespace

TEST_P(Speech, EveryCouncillorSpeaksAdviceFromTheSoundFolder) {
    // The sound files the advice file names, as the game resolves them.
    QStringList lines;
    // Each line that starts with '+' names a sound file. Dropping the '+' and the spaces and
    // resolving the path against SoundPath gives the same form that the channel reports in
    // FileName, so the two can be compared as strings.
    ASSERT_TRUE(ReadDataLines(Settings().DataPath + QStringLiteral("advice.txt"), lines));
    QStringList adviceSounds;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('+'))) {
            adviceSounds.append(ResolvePath(Settings().SoundPath + line.mid(1).trimmed()));
        }
    }
    // Without any '+' line, every councillor check below would fail for a reason that has nothing
    // to do with the speech itself.
    ASSERT_FALSE(adviceSounds.isEmpty());

    // Countries 0 and 1 each get a fresh form and game, so the advice is checked from more than
    // one starting village.
    for (int country = 0; country < 2; ++country) {
        TMainForm form;
        form.ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
        // The real screens are plugged into the form here, so Council() returns the widget that
        // the clicks below go to.
        auto* screens = new TGameScreens(form);
        form.StartNewGame(country);
        form.CouncilBtnClick();
        std::map<int, QString> spoken; // per councillor
        for (const TCouncilZone& zone : CouncilZones) {
            // Only speakers 0 to 4 are clicked, which is why five distinct files are expected at
            // the end.
            if (zone.Speaker >= 5) {
                continue;
            }
            QTest::mouseClick(screens->Council(), Qt::LeftButton, {}, zone.FigureRect.center());
            const QString file = Speaking();
            if (GetParam()) {
                EXPECT_TRUE(adviceSounds.contains(file))
                    << "councillor " << int(zone.Speaker) << " plays " << file.toStdString();
                // The file must be larger than the 44-byte header of a canonical WAV file, so that
                // it holds some sound data beyond the header.
                EXPECT_TRUE(QFileInfo(file).size() > 44) << file.toStdString();
                // The map is keyed by speaker, so a councillor whose zone appears twice keeps only
                // the file from the last click.
                spoken[zone.Speaker] = file;
            } else {
                EXPECT_TRUE(file.isEmpty());
            }
        }
        if (GetParam()) {
            std::set<QString> files;
            for (const auto& [speaker, file] : spoken) {
                files.insert(file);
            }
            // The set collapses repeats, so two councillors playing the same file give fewer than
            // five entries.
            EXPECT_EQ(files.size(), 5U) << "each councillor speaks advice of his own";
        }
        // Clicking every councillor counts as holding the council, whether or not sound is on.
        EXPECT_TRUE(form.Game().CouncilHeld);
    }
}

TEST_P(Speech, EveryEventShowsItsWindowAndPlaysItsSound) {
    TCatastQueue events;
    events.LoadFromFile(Settings().DataPath + QStringLiteral("Catasts.txt"));
    ASSERT_FALSE(events.Nodes.empty());
    // InitSound here is paired with DoneSound after the loop, so the whole run of events plays on
    // one sound setup.
    InitSound(nullptr);
    for (const auto& event : events.Nodes) {
        SCOPED_TRACE(event->Title.toStdString());
        QString title;
        QString playing;
        bool picture = false;
        // The handler is registered before ShowCatastEvent blocks in the window's modal loop. It
        // reads the title, the picture and the sound while the window is open, then clicks Button1
        // to close it.
        WhenModal<TCatastDlg>([&](TCatastDlg* dialog) {
            title = dialog->Rubrik->text();
            picture = !dialog->Image->pixmap().isNull();
            playing = Speaking();
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        });
        ShowCatastEvent(nullptr, *event);
        EXPECT_EQ(title, event->Title);
        EXPECT_TRUE(picture);
        // With sound off, or for an event with no sound, nothing may play on channel 1.
        if (GetParam() && !event->Sound.isEmpty()) {
            EXPECT_EQ(playing, ResolvePath(Settings().SoundPath + event->Sound));
        } else {
            EXPECT_TRUE(playing.isEmpty()) << playing.toStdString();
        }
        // The channel is stopped so that a long sound does not carry over into the next event's
        // check.
        StopChannel(1);
    }
    DoneSound();
}

INSTANTIATE_TEST_SUITE_P(Sound, Speech, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // These names become the suffixes of the test names.
                             return param.param ? "On" : "Off";
                         });
