// SPDX-License-Identifier: GPL-3.0-or-later
// Base class of the game's exceptions: each carries the Norwegian text the player is shown.
#pragma once

#include <QString>
#include <exception>

class EError : public std::exception {
  public:
    explicit EError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};

// A file could not be opened or created; the message names the file.
class EFileOpenError : public EError {
  public:
    using EError::EError;
};
