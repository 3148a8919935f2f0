// SPDX-License-Identifier: GPL-3.0-or-later
// Small data files for the reader tests, and a catcher for the faults the readers report.
#pragma once

#include "council/datafile.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TFixtureDir {
  public:
    // Writes `text` as UTF-8 with CR LF line ends and returns the file's path.
    QString Write(const QString& name, const QString& text) const {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QString crlf = text;
            crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            file.write(crlf.toUtf8());
        }
        return path;
    }
    QString Missing() const { return dir_.filePath(QStringLiteral("finnes-ikke.txt")); }

  private:
    QTemporaryDir dir_;
};

class TFaultCatcher {
  public:
    TFaultCatcher() {
        SetDataFaultHandler([this](const QString& message) { Faults.append(message); });
    }
    ~TFaultCatcher() { SetDataFaultHandler({}); }
    TFaultCatcher(const TFaultCatcher&) = delete;
    TFaultCatcher& operator=(const TFaultCatcher&) = delete;

    QStringList Faults;
};
