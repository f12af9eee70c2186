#include <memory>

#include <QCoreApplication>
#include <QFileInfo>

#include "album/album.h"
#include "album/albumfilecheck.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "platform/lines.h"

namespace {

// The files an argument stands for: a file as Add Photos adds it, a folder as Import Folder
// imports it. A name no album can hold is passed on, for TAlbum::AddPhotograph to refuse.
QStringList PhotographPaths(const QString& argument) {
  const QString path = AbsolutePath(argument);
  const QFileInfo info(path);
  if (!FileNameProblem(path).isEmpty()) return {path};
  if (info.isDir()) {
    const QStringList photos = FindFolderPhotos(path);
    if (photos.isEmpty()) {
      throw FotoloomError(QStringLiteral("Couldn't find any JPEG photos in %1.").arg(path));
    }
    return photos;
  }
  if (info.exists()) return {path};
  throw FotoloomError(
      QStringLiteral("Cannot add photograph \"%1\". The file does not exist.").arg(path));
}

// The album file must never take the place of what it is made from (an album name forgotten
// makes the first photograph the album path), nor of any file that is not an album, even with
// --force: --force replaces an album, it does not destroy a photograph or another file.
void CheckAlbumPath(const QString& albumPath, bool force, const QStringList& photographs) {
  RefuseUndecodablePath(albumPath);
  const TAlbumFileTarget target = InspectAlbumFileTarget(albumPath, photographs);
  if (target.Kind == TAlbumFileTarget::Nothing) return;
  if (target.Kind == TAlbumFileTarget::Photograph) {
    throw FotoloomError(AlbumFileTargetRefusal(albumPath, target) +
                        QStringLiteral(" Name the album file first, then the photographs."));
  }
  if (!force) {
    throw FotoloomError(
        QStringLiteral("The album file \"%1\" already exists. Use --force to replace it.")
            .arg(albumPath));
  }
  if (target.Kind == TAlbumFileTarget::OtherFile) {
    throw FotoloomError(AlbumFileTargetRefusal(albumPath, target) +
                        QStringLiteral(" It is kept, even with --force; name a new file or an "
                                       "album file."));
  }
}

// The desktop application adds whatever file it is given; generating such an album would fail
// later at that photograph, so the user hears of it now.
void WarnAboutUnusablePhotographs(const TAlbum& album) {
  for (const auto& photograph : album.Photographs) {
    const QString reason = UnusablePhotographReason(*photograph);
    if (!reason.isEmpty()) {
      PrintError(TerminalText(QStringLiteral("Warning: %1 It is added all the same, but the album "
                                             "cannot be generated until it is replaced.\n")
                                  .arg(reason)));
    }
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
  const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("The album's title."),
                                 QStringLiteral("TEXT"));
  const QCommandLineOption description(
      QStringLiteral("description"),
      QStringLiteral("The album's description; may hold several lines."), QStringLiteral("TEXT"));
  const QCommandLineOption sort(QStringLiteral("sort"),
                                QStringLiteral("Sorts by title, date taken or file name."),
                                QStringLiteral("title|date|filename"));
  const QCommandLineOption reverse(QStringLiteral("reverse"),
                                   QStringLiteral("Reverses the order, after any sort."));
  const QCommandLineOption force(QStringLiteral("force"),
                                 QStringLiteral("Replaces an existing album file, nothing else."));
  if (!ParseArguments(parser, QStringLiteral("create"), {title, description, sort, reverse, force},
                      arguments, 2))
    return 0;

  const QString order = parser.value(sort);
  if (parser.isSet(sort) && order != QLatin1String("title") && order != QLatin1String("date") &&
      order != QLatin1String("filename")) {
    throw TUsageError(QStringLiteral("--sort takes title, date or filename, not '%1'").arg(order));
  }

  const QStringList positional = parser.positionalArguments();
  const QString albumPath = positional.first();
  QStringList photographs;
  for (const QString& argument : positional.mid(1)) photographs += PhotographPaths(argument);
  CheckAlbumPath(albumPath, parser.isSet(force), photographs);

  TAlbum album;
  if (parser.isSet(title)) album.Title = ArgumentText(parser.value(title));
  // Multi-line fields hold their lines separated by CR LF, whatever the shell passed.
  if (parser.isSet(description))
    album.Description = JoinLines(SplitLines(ArgumentText(parser.value(description))));
  for (const QString& path : photographs) album.AddPhotograph(path);
  WarnAboutUnusablePhotographs(album);
  if (parser.isSet(sort)) Sort(album, order);
  if (parser.isSet(reverse)) album.ReverseOrder();

  album.FileName = albumPath;
  album.Save();
  return 0;
}
