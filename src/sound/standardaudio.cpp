// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/standardaudio.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QStringList TStandardAudio::DefaultPlayers() {
    return {QStringLiteral("pw-play"), QStringLiteral("paplay"), QStringLiteral("aplay")};
}

// Keeps the first candidate that resolves: an absolute path only if it is executable as given, a
// bare name only if found on PATH. With none found, Player stays empty and every later Play
// returns at once.
TStandardAudio::TStandardAudio(const QStringList& players) {
    for (const QString& candidate : players) {
        const QFileInfo info(candidate);
        const QString found = info.isAbsolute() ? (info.isExecutable() ? candidate : QString())
                                                : QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty()) {
            Player = found;
            break;
        }
    }
}

TStandardAudio::~TStandardAudio() {
    Stop();
}

// Stop comes first, so a new sound always ends the running one and clears Looping before the new
// value is set.
void TStandardAudio::Play(const QString& fileName, bool loop) {
    Stop();
    if (Player.isEmpty())
        return;
    File = fileName;
    Looping = loop;
    Start();
}

void TStandardAudio::Start() {
    if (Process) {
        // A looped round ended: this runs in a call queued on the old process, which therefore
        // goes later.
        Process->disconnect();
        // Released rather than reset: this call runs inside a lambda queued on the old process, so
        // that QProcess must outlive it and is deleted by the event loop. Disconnecting first
        // keeps its signals from reaching the new round.
        Process.release()->deleteLater();
    }
    Process = std::make_unique<QProcess>();
    Process->setStandardOutputFile(QProcess::nullDevice());
    Process->setStandardErrorFile(QProcess::nullDevice());
    QProcess* const process = Process.get();
    // Comparing with Process ignores a finished signal from a process that has since been replaced
    // or stopped.
    QObject::connect(process, &QProcess::finished, process, [this, process] {
        // Restarted from the event loop, never from inside the finished signal of the process
        // that is being replaced.
        if (Looping && Process.get() == process)
            QMetaObject::invokeMethod(
                process,
                [this, process] {
                    // Checked again because Stop or Play may run between queuing and delivery.
                    if (Looping && Process.get() == process)
                        Start();
                },
                Qt::QueuedConnection);
    });
    QStringList arguments;
    if (QFileInfo(Player).fileName() == QLatin1String("aplay"))
        arguments << QStringLiteral("-q");
    arguments << File;
    // Counted before start, so a round whose process fails to launch still counts.
    ++StartCount;
    process->start(Player, arguments);
}

bool TStandardAudio::IsPlaying() const {
    return Process && Process->state() != QProcess::NotRunning;
}

void TStandardAudio::Stop() {
    Looping = false;
    if (!Process)
        return;
    Process->disconnect();
    // The process is killed and waited on (up to one second) before its QProcess is destroyed.
    // Disconnecting first means that finish never queues a restart.
    if (Process->state() != QProcess::NotRunning) {
        Process->kill();
        Process->waitForFinished(1000);
    }
    Process.reset();
}
