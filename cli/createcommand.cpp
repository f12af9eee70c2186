#include <memory>

#include <QFileInfo>

#include "album/album.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "platform/lines.h"

namespace {

// A file is added as Add Photos adds it, a folder as Import Folder imports it.
void AddPath(TAlbum& album, const QString& argument) {
  const QString path = AbsolutePath(argument);
  const QFileInfo info(path);
  if (info.isDir()) {
    const QStringList photos = FindFolderPhotos(path);
    if (photos.isEmpty()) {
      throw FotoloomError(QStringLiteral("Couldn't find any JPEG photos in %1.").arg(path));
    }
    for (const QString& photo : photos) album.AddPhotograph(photo);
  } else if (info.exists()) {
    album.AddPhotograph(path);
  } else {
    throw FotoloomError(
        QStringLiteral("Cannot add photograph \"%1\". The file does not exist.").arg(path));
  }
}

void Sort(TAlbum& album, const QString& order) {
  if (order == QLatin1String("title")) {
    album.SortByTitle();
  } else if (order == QLatin1String("date")) {
    album.SortByDate();
  } else if (order == QLatin1String("filename")) {
    album.SortByFileName();
  }
}

}  // namespace

int CreateCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("TEXT"));
  const QCommandLineOption description(QStringLiteral("description"), QString(),
                                       QStringLiteral("TEXT"));
  const QCommandLineOption sort(QStringLiteral("sort"), QString(), QStringLiteral("ORDER"));
  const QCommandLineOption reverse(QStringLiteral("reverse"));
  const QCommandLineOption force(QStringLiteral("force"));
  parser.addOptions({title, description, sort, reverse, force});
  ParseArguments(parser, arguments, 2);

  const QString order = parser.value(sort);
  if (parser.isSet(sort) && order != QLatin1String("title") && order != QLatin1String("date") &&
      order != QLatin1String("filename")) {
    throw TUsageError(QStringLiteral("--sort takes title, date or filename, not '%1'").arg(order));
  }

  const QStringList positional = parser.positionalArguments();
  const QString albumPath = positional.first();
  if (QFileInfo::exists(albumPath) && !parser.isSet(force)) {
    throw FotoloomError(
        QStringLiteral("The album file \"%1\" already exists. Use --force to replace it.")
            .arg(albumPath));
  }

  TAlbum album;
  if (parser.isSet(title)) album.Title = parser.value(title);
  // Multi-line fields hold their lines separated by CR LF, whatever the shell passed.
  if (parser.isSet(description))
    album.Description = JoinLines(SplitLines(parser.value(description)));
  for (const QString& path : positional.mid(1)) AddPath(album, path);
  if (parser.isSet(sort)) Sort(album, order);
  if (parser.isSet(reverse)) album.ReverseOrder();

  album.FileName = albumPath;
  album.Save();
  return 0;
}
