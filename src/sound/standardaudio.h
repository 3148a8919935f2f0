// SPDX-License-Identifier: GPL-3.0-or-later
// The fallback when the mixing device fails: one sound at a time through an external player
// (pw-play, paplay or aplay, the first found), started without a shell. A looped sound is
// restarted each time the player ends; a new sound or Stop ends the running one.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

class TStandardAudio {
  public:
    // The players tried, in order: names looked up on PATH, or absolute paths.
    static QStringList DefaultPlayers();

    explicit TStandardAudio(const QStringList& players = DefaultPlayers());
    ~TStandardAudio();
    TStandardAudio(const TStandardAudio&) = delete;
    TStandardAudio& operator=(const TStandardAudio&) = delete;

    void Play(const QString& fileName, bool loop);
    void Stop();

    // The player found, empty when none is installed (then nothing sounds).
    const QString& Program() const { return Player; }
    bool IsPlaying() const;
    // How many times a player process was started (a looped sound counts each round).
    int Starts() const { return StartCount; }

  private:
    void Start();

    QString Player;
    QString File;
    bool Looping = false;
    int StartCount = 0;
    std::unique_ptr<QProcess> Process;
};
