#include "console.h"

#include <cstdio>

#include <unistd.h>

#include <QDir>

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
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
