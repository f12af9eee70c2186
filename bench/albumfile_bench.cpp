// Measures saving and loading album data files.
//
//   albumfile_bench [PHOTOGRAPHS] [REPEATS]
//
// Builds an album of PHOTOGRAPHS photographs (default 10000) whose paths name files that do not
// exist, so no metadata is read and only the file format is timed. Each photograph has a title,
// a two-line caption and a rotation. The album is saved and loaded REPEATS times (default 5);
// the fastest run of each counts. It prints albums per second and photographs per second for
// both, the file size, and the peak resident memory of the process. The same is then done with
// four times as many photographs: when loading is linear the per-photograph rates stay close.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include <QFileInfo>
#include <QTemporaryDir>

#include "album/album.h"
#include "bench/benchsupport.h"
#include "platform/fotoloomerror.h"

namespace {

void FillAlbum(TAlbum& album, int count) {
  for (int i = 0; i < count; ++i) {
    TPhotograph& photograph =
        album.AddPhotograph(QStringLiteral("/nonexistent/fotoloom-bench/holiday/IMG_%1.jpg")
                                .arg(i, 5, 10, QChar(u'0')));
    photograph.Title = QStringLiteral("Photograph number %1").arg(i);
    photograph.Caption = QStringLiteral("Taken on the second day.\r\nThe light was good.");
    photograph.Rotation = static_cast<TRotation>(i % 4);
  }
}

void Measure(const QString& folder, int count, int repeats) {
  TAlbum album;
  FillAlbum(album, count);
  album.FileName = folder + QStringLiteral("/bench-%1.alb").arg(count);
  const double save = FastestSeconds(repeats, [&] { album.Save(); });
  const double load = FastestSeconds(repeats, [&] { album.Load(); });
  if (album.Photographs.Count() != count) {
    std::fprintf(stderr, "loaded %d photographs instead of %d\n", album.Photographs.Count(), count);
    std::exit(1);
  }
  std::printf(
      "%6d photographs, %6.2f MB file: save %7.2f albums/s (%9.0f photographs/s), "
      "load %7.2f albums/s (%9.0f photographs/s), peak memory %.1f MB\n",
      count, static_cast<double>(QFileInfo(album.FileName).size()) / 1e6, 1.0 / save, count / save,
      1.0 / load, count / load, PeakResidentMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
  if (count < 1 || repeats < 1) {
    std::fprintf(stderr, "usage: albumfile_bench [PHOTOGRAPHS] [REPEATS]\n");
    return 2;
  }
  QTemporaryDir folder;
  try {
    Measure(folder.path(), count, repeats);
    Measure(folder.path(), count * 4, std::max(1, repeats / 2));
  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
