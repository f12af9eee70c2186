#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// The one error type of the core. It carries the message the user sees; the UI shows it in a
// message box titled "Fotoloom" and fotoloom-cli prints it to stderr.
class FotoloomError : public std::exception {
 public:
  explicit FotoloomError(QString message)
      : Message(std::move(message)), Utf8(Message.toUtf8()) {}

  const QString& message() const noexcept { return Message; }
  const char* what() const noexcept override { return Utf8.constData(); }

 private:
  QString Message;
  QByteArray Utf8;
};
