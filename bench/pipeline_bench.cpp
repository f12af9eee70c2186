// Measures the photo pipeline against its floor, the JPEG decode alone.
//
//   pipeline_bench [FOLDER] [REPEATS] [ROTATION]
//
// FOLDER holds the JPEGs (default: the corpus photos); each file is timed REPEATS times
// (default 3) and the fastest run counts. ROTATION ("none", "left", "right", "upsidedown";
// default "none") is given to every photograph, to include the cost of turning. For every photo and
// for the whole set it prints the full-resolution RGB decode time, the GeneratePhoto time with
// default "medium" settings (photo and thumbnail), their ratio, source megapixels per second
// through GeneratePhoto and the peak resident memory of the process so far. Everything runs on one
// thread.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "bench/benchsupport.h"
#include "generator/jpegcodec.h"
#include "generator/photogenerator.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"

int main(int argc, char** argv) {
  // The global settings read the settings store; keep the user's real one out of it.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());

  const QString folder =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FOTOLOOM_CORPUS_DIR "/photos");
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  TRotation rotation = TRotation::None;
  try {
    if (argc > 3) rotation = TextToRotation(QString::fromLocal8Bit(argv[3]));
  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s: %s\n", argv[3], error.what());
    return 1;
  }
  const QStringList paths = FindFolderPhotos(folder);
  if (paths.isEmpty()) {
    std::fprintf(stderr, "No JPEG files in %s\n", qPrintable(folder));
    return 1;
  }

  TAlbum album;
  album.Settings().SetPhotoSize(TPhotoSize::Medium);
  album.Settings().SetThumbSize(TPhotoSize::Medium);
  TGlobalSettings globalSettings;
  globalSettings.LargePortraitResize = false;
  globalSettings.UpsizeSmallImages = false;
  for (const QString& path : paths) album.AddPhotograph(path).Rotation = rotation;
  const TAlbumPhotoGenerator generator(album, globalSettings);

  std::printf(
      "%d files in %s, fastest of %d runs, rotation %s, photo 640x480 (q85) + thumbnail 100x75 "
      "(q65)\n",
      static_cast<int>(paths.size()), qPrintable(folder), repeats,
      qPrintable(RotationToText(rotation)));
  std::printf("%-44s %11s %7s %10s %10s %6s %8s %9s\n", "file", "size", "MP", "decode ms",
              "generate ms", "ratio", "MP/s", "peak MB");
  double totalDecode = 0;
  double totalGenerate = 0;
  double totalMegapixels = 0;
  int failures = 0;
  for (int i = 0; i < album.Photographs.Count(); ++i) {
    const QString& path = album.Photographs[i].FileName();
    try {
      int width = 0;
      int height = 0;
      const double decode = FastestSeconds(repeats, [&] {
        const TPixelImage image = DecodeJpegFile(path);
        width = image.Width;
        height = image.Height;
      });
      QByteArray thumbnail;
      const double generate = FastestSeconds(repeats, [&] {
        thumbnail.clear();
        generator.GeneratePhoto(i, &thumbnail);
      });
      const double megapixels = static_cast<double>(width) * height / 1e6;
      totalDecode += decode;
      totalGenerate += generate;
      totalMegapixels += megapixels;
      std::printf("%-44s %5dx%-5d %7.2f %10.1f %10.1f %6.2f %8.1f %9.1f\n",
                  qPrintable(FileNamePart(path).left(44)), width, height, megapixels, decode * 1e3,
                  generate * 1e3, generate / decode, megapixels / generate,
                  PeakResidentMegabytes());
    } catch (const FotoloomError& error) {
      ++failures;
      std::printf("%-44s failed: %s\n", qPrintable(FileNamePart(path).left(44)), error.what());
    }
  }
  std::printf("%-44s %11s %7.2f %10.1f %10.1f %6.2f %8.1f %9.1f\n", "whole set", "",
              totalMegapixels, totalDecode * 1e3, totalGenerate * 1e3, totalGenerate / totalDecode,
              totalMegapixels / totalGenerate, PeakResidentMegabytes());
  if (failures > 0) std::printf("%d files failed\n", failures);
  return 0;
}
