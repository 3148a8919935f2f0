// SPDX-License-Identifier: GPL-3.0-or-later
#include "council/datafile.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

namespace {

// There is one handler for the whole program, made on first use and empty until
// SetDataFaultHandler fills it.
TDataFaultHandler& Handler() {
    static TDataFaultHandler handler;
    return handler;
}

} // namespace

void SetDataFaultHandler(TDataFaultHandler handler) {
    Handler() = std::move(handler);
}

void ReportDataFault(const QString& message) {
    if (Handler()) {
        Handler()(message);
    } else {
        qWarning().noquote() << message;
    }
}

bool ReadDataLines(const QString& fileName, QStringList& lines) {
    lines.clear();
    // The name is resolved before opening. An unreadable file leaves `lines` empty and returns
    // false.
    QFile file(ResolvePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    lines = DataLines(file.readAll());
    return true;
}

QStringList DataLines(const QByteArray& bytes) {
    QString text = DecodeDataFile(bytes);
    // Windows line ends become LF first, so splitting on LF alone leaves no CR at the end of a
    // line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString TrimLeft(const QString& text) {
    // Stops at the first character that is not white space, so text that is all blanks gives an
    // empty string.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) {
        ++i;
    }
    return text.mid(i);
}
