/*
 * Gathers the terminal-facing helpers the commands share: writing UTF-8 text to standard output
 * and error, making relative paths absolute against the current folder, escaping text line by line
 * for the terminal, and decoding arguments through the file-name helpers so that undecodable bytes
 * can be refused or replaced.
 */
#include "console.h"

#include <cstdio>

#include <unistd.h>

#include <QDir>

#include "platform/filenames.h"
#include "platform/fotoloomerror.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  // Flushed after each write so that text sent to the two streams keeps the order in which it was
  // printed.
  std::fflush(stream);
}

}  // namespace

void PrintOut(const QString& text) {
  Print(stdout, text);
}

void PrintError(const QString& text) {
  Print(stderr, text);
}

bool ErrorIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

QString AbsolutePath(const QString& path) {
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
  return QDir::current().absoluteFilePath(path);
}

QString TerminalText(const QString& text) {
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) line = PrintablePath(line);
  return lines.join(u'\n');
}

QStringList DecodedArguments(int argc, const char* const* argv) {
  QStringList arguments;
  // argv[0] is kept, so index 1 of the result is the command name.
  for (int k = 0; k < argc; ++k) arguments.append(DecodeFileName(QByteArrayView(argv[k])));
  return arguments;
}

QString ArgumentText(const QString& argument) {
  return WithReplacementCharacters(argument);
}

void RefuseUndecodablePath(const QString& argument) {
  if (HasUndecodableBytes(argument)) {
    throw FotoloomError(QStringLiteral("The file name \"%1\" is not valid UTF-8. Rename it with "
                                       "UTF-8 characters only.")
                            .arg(PrintablePath(argument)));
  }
}

void SilenceQtMessages() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
