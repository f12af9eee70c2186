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

// text made safe for a terminal: control characters other than the line feed are shown as
// "\x1B" (and bytes of file names that are not UTF-8 as "\xE9"), so that nothing read from an
// album, a photograph or a file name can move the cursor, recolour or retitle the terminal.
QString TerminalText(const QString& text);

// The program's arguments, decoded so that no byte is lost: bytes that are not UTF-8 are kept
// as DecodeFileName (platform/filenames.h) keeps them, so a file name made of them is refused
// by name instead of standing for a different, missing file.
QStringList DecodedArguments(int argc, const char* const* argv);

// An argument meant as text (a title): bytes that were not UTF-8 become U+FFFD.
QString ArgumentText(const QString& argument);

// Fails with "The file name "NAME" is not valid UTF-8. ..." when a path argument holds bytes
// that are not UTF-8: the program could not name that file again.
void RefuseUndecodablePath(const QString& argument);

// Keeps Qt's own warnings and debug output off the terminal: the commands say everything the
// user needs in their own messages.
void SilenceQtMessages();
