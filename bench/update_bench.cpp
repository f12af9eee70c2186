// Measures what an updating run costs against the full run it follows.
//
//   update_bench [PHOTOS] [WIDTH] [HEIGHT]
//
// Makes an album of PHOTOS photographs (default 2000) of WIDTH x HEIGHT pixels (default 3000 x
// 2000, a 6-megapixel camera's), all one picture encoded once and linked under as many names, so
// that making the album costs neither the time nor the disk of thousands of encodes. The album
// file is saved, and every run loads it first, as fotoloom-cli generate does. Then, with one
// worker per core and the default settings:
// - a full updating run into an empty folder;
// - an updating run with nothing changed (fastest of three);
// - an updating run after one photograph's caption changed (fastest of three, a different
//   photograph each time).
// It prints each time, the two updates as a share of the full run, and how many files each
// update wrote (a file written is a new file in place: the run writes beside and renames).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/generationrun.h"
#include "generator/jpegcodec.h"
#include "generator/photoworkers.h"
#include "generator/pixelimage.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "platform/questions.h"

namespace {

// A picture with some detail, so that encoding and decoding it cost what a photograph's do.
QByteArray MakePhotograph(int width, int height) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 7 + y);
      row[3 * x + 1] = static_cast<std::uint8_t>((x ^ y) * 3);
      row[3 * x + 2] = static_cast<std::uint8_t>(y * 5 - x);
    }
  }
  return EncodeJpeg(image, 90);
}

// Loads the album file and runs an updating generation of it through all its steps; returns
// the seconds taken.
double TimeUpdatingRun(const QString& albumFile, const QString& folder) {
  const auto start = std::chrono::steady_clock::now();
  TAlbum album;
  album.FileName = albumFile;
  album.Load();
  TGlobalSettings global;
  TGenerationRun run(album, global, folder);
  run.SetWorkerCount(DefaultPhotoWorkerCount());
  run.SetUpdating(true);
  TYesToAllQuestions questions;
  run.Start(folder, false, questions);
  while (run.Running()) run.Step();
  if (!run.Completed()) throw FotoloomError(QStringLiteral("The run did not complete."));
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

// The file each name of the folder stands for. Touching the files instead would make an update
// take them for changed since written.
using TFiles = std::map<QString, ino_t>;

ino_t InodeOf(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TFiles NoteFiles(const QString& folder) {
  TFiles files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
    files[name] = InodeOf(JoinFolder(folder, name));
  return files;
}

int FilesWrittenSince(const TFiles& noted, const QString& folder) {
  int written = 0;
  for (const auto& [name, inode] : NoteFiles(folder)) {
    const auto before = noted.find(name);
    if (before == noted.end() || before->second != inode) ++written;
  }
  return written;
}

int Run(int photos, int width, int height) {
  QTemporaryDir dir;
  const QString sources = dir.filePath(QStringLiteral("photos"));
  const QString output = dir.filePath(QStringLiteral("web"));
  const QString albumFile = dir.filePath(QStringLiteral("bench.alb"));
  QDir().mkpath(sources);

  const QString first = JoinFolder(sources, QStringLiteral("photo0001.jpg"));
  {
    QFile file(first);
    if (!file.open(QIODevice::WriteOnly) || file.write(MakePhotograph(width, height)) < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(first));
      return 1;
    }
  }
  TAlbum album;
  album.FileName = albumFile;
  album.Title = QStringLiteral("Update Bench");
  album.AddPhotograph(first);
  for (int k = 2; k <= photos; ++k) {
    const QString path =
        JoinFolder(sources, QStringLiteral("photo%1.jpg").arg(k, 4, 10, QChar(u'0')));
    if (::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) != 0 &&
        !QFile::copy(first, path)) {
      std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
      return 1;
    }
    album.AddPhotograph(path);
  }
  album.Save();

  std::printf("update_bench: %d photographs of %d x %d (%.1f MP each), %d workers\n", photos, width,
              height, width * static_cast<double>(height) / 1e6, DefaultPhotoWorkerCount());
  const double full = TimeUpdatingRun(albumFile, output);
  std::printf("  full run                   %10.3f s\n", full);

  double unchanged = std::numeric_limits<double>::max();
  int unchangedWrites = 0;
  for (int r = 0; r < 3; ++r) {
    const TFiles noted = NoteFiles(output);
    unchanged = std::min(unchanged, TimeUpdatingRun(albumFile, output));
    unchangedWrites = std::max(unchangedWrites, FilesWrittenSince(noted, output));
  }
  std::printf("  update, nothing changed    %10.3f s  %7.3f %% of the full run, %d files written\n",
              unchanged, 100 * unchanged / full, unchangedWrites);

  double oneCaption = std::numeric_limits<double>::max();
  int captionWrites = 0;
  for (int r = 0; r < 3; ++r) {
    TAlbum edited;
    edited.FileName = albumFile;
    edited.Load();
    edited.Photographs[(r + 1) * photos / 4].Caption = QStringLiteral("Caption %1").arg(r);
    edited.Save();
    const TFiles noted = NoteFiles(output);
    oneCaption = std::min(oneCaption, TimeUpdatingRun(albumFile, output));
    captionWrites = std::max(captionWrites, FilesWrittenSince(noted, output));
  }
  std::printf("  update, one caption edited %10.3f s  %7.3f %% of the full run, %d files written\n",
              oneCaption, 100 * oneCaption / full, captionWrites);
  return 0;
}

int ArgumentOr(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ArgumentOr(argc, argv, 1, 2000), ArgumentOr(argc, argv, 2, 3000),
               ArgumentOr(argc, argv, 3, 2000));
  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    return 1;
  }
}
