#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// The one error type of the core. It carries the message the user sees; the UI shows it in a
// message box titled "Fotoloom" and fotoloom-cli prints it to stderr. Where a message's text is
// fixed and has no room for the cause, the system's reason travels beside it as the detail,
// which the UI shows as the box's details and the command line after the message.
class FotoloomError : public std::exception {
 public:
  explicit FotoloomError(QString message, QString detail = {})
      : Message(std::move(message)), Detail(std::move(detail)), Utf8(Message.toUtf8()) {}

  const QString& message() const noexcept { return Message; }
  const QString& detail() const noexcept { return Detail; }
  const char* what() const noexcept override { return Utf8.constData(); }

 private:
  QString Message;
  QString Detail;
  QByteArray Utf8;
};
