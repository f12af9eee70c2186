// Times the main window's preview of the largest photograph of a folder (default: the corpus
// photographs): the scaled decode the preview uses, for a few preview areas, against the full
// decode that generation uses. The photograph is previewed turned a quarter, the preview's
// dearest case: the turn comes after the decode. Prints figures; never passes or fails.
//
// Usage: preview_bench [FOLDER] [REPEATS]
#include <cstdio>

#include <QCoreApplication>
#include <QString>

#include "benchsupport.h"
#include "generator/jpegcodec.h"
#include "generator/turnimage.h"
#include "platform/files.h"
#include "platform/findfiles.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QString folder = arguments.size() > 1
                             ? arguments[1]
                             : QStringLiteral(FOTOLOOM_CORPUS_DIR) + QStringLiteral("/photos");
  const int repeats = arguments.size() > 2 ? arguments[2].toInt() : 5;

  // The photograph with the most pixels.
  QString largest;
  TJpegSize largestSize;
  for (const QString& path : FindFolderPhotos(folder)) {
    try {
      const TJpegSize size = ReadJpegSize(ReadWholeFile(path), path);
      if (std::int64_t{size.Width} * size.Height >
          std::int64_t{largestSize.Width} * largestSize.Height) {
        largest = path;
        largestSize = size;
      }
    } catch (const std::exception&) {
      // Not a JPEG this decoder reads; the preview would show its error panel.
    }
  }
  if (largest.isEmpty()) {
    std::fprintf(stderr, "preview_bench: no JPEG photographs in %s\n", qPrintable(folder));
    return 1;
  }
  std::printf("%s: %d x %d (%.1f megapixels), fastest of %d runs\n", qPrintable(largest),
              largestSize.Width, largestSize.Height,
              largestSize.Width * double(largestSize.Height) / 1e6, repeats);

  const double full = FastestSeconds(repeats, [&] { DecodeJpegFile(largest); });
  std::printf("  full decode (generation):          %7.1f ms\n", full * 1000);

  // The design size's preview area, a large window's and a 4K screen's.
  const struct {
    const char* Name;
    int Width, Height;
  } boxes[] = {{"design size, 590 x 340", 590, 340},
               {"large window, 1600 x 900", 1600, 900},
               {"4K screen, 3600 x 1900", 3600, 1900}};
  for (const auto& box : boxes) {
    TPixelImage image;
    const double seconds = FastestSeconds(repeats, [&] {
      image = TurnImage(DecodeJpegFileToFit(largest, box.Height, box.Width), TRotation::Left);
    });
    std::printf("  preview, %-26s %7.1f ms  (%d x %d turned, %.1fx faster)\n", box.Name,
                seconds * 1000, image.Width, image.Height, full / seconds);
  }
  std::printf("peak memory: %.0f MB\n", PeakResidentMegabytes());
  return 0;
}
