// Loads any bytes as an album data file (the XML form, or the INI form when they start with
// "["). Loading must end in an album or a FotoloomError, and an album that loaded must save to a
// file that loads again, with a second save giving the same bytes as the first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "platform/fotoloomerror.h"

namespace {

QByteArray ReadBack(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  return file.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const QString input = dir.filePath(QStringLiteral("input.alb"));
  static const QString saved = dir.filePath(QStringLiteral("saved.alb"));
  {
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }

  TAlbum album;
  album.FileName = input;
  try {
    album.Load();
  } catch (const FotoloomError& error) {
    if (error.message().isEmpty()) std::abort();
    return 0;
  }
  // Round trips of huge legacy albums only cost time.
  if (album.Photographs.Count() > 1000) return 0;

  // Whatever was loaded must save, and what was saved must load: errors here are faults.
  album.FileName = saved;
  album.Save();
  album.Load();
  album.Save();
  const QByteArray first = ReadBack(saved);
  album.Load();
  album.Save();
  if (ReadBack(saved) != first) std::abort();
  return 0;
}
