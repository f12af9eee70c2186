#pragma once

#include <stdexcept>

#include <QString>
#include <QStringList>

// A command line that does not follow the usage: the command prints the usage text and exits 2.
class TUsageError : public std::runtime_error {
 public:
  explicit TUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Writes text as UTF-8 to standard output or standard error, unchanged (no line end added).
void PrintOut(const QString& text);
void PrintError(const QString& text);

// True when standard error is a terminal, where live progress can be drawn.
bool ErrorIsTerminal();

// A path given on the command line as an absolute path, so that what is stored in an album
// does not depend on the folder the command ran in. Empty stays empty.
QString AbsolutePath(const QString& path);
