// Measures a whole generation run against its floor, the JPEG decode of the same files, and what
// the run holds in memory.
//
//   run_bench [FOLDER] [REPEATS] [PROGRESSIVE_FOLDER]
//
// FOLDER holds the JPEGs (default, also when given empty: the corpus photos); the album holds them
// in name order with the default settings (photo 640 x 480, thumbnail 100 x 75). Every timing
// runs REPEATS times (default 3) in this process and the fastest counts; the slowest is printed
// too, as a sign of how much else the machine was doing.
// - Fixed costs around the images: starting fotoloom-cli (when it is built beside this program),
//   loading the album file (every photograph's metadata), and building and writing the pages.
// - The floor reads every file and decodes it at full resolution, one after the other.
// - The run is a TGenerationRun through all its steps into a fresh folder: stylesheet, album
//   copy, photographs, thumbnails, photo pages and index pages; with one worker (the plain
//   sequential run), two and eight. Each prints its ratio to the floor by wall clock and by
//   processor time, and the peak resident memory of the run alone (the peak is reset before it
//   where the kernel allows) beside the most the workers' estimates added up to.
// - An album of 20 progressive photographs of 24 megapixels, made by this program (into
//   PROGRESSIVE_FOLDER when given, which is kept, else a temporary folder): the peak memory of
//   a run of it with one, two and eight workers.
// - The estimates against what decoding holds: for the photographs of the largest estimates,
//   the estimate beside the peak that making their images alone added to the process.

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "bench/benchsupport.h"
#include "generator/generationrun.h"
#include "generator/jpegcodec.h"
#include "generator/photogenerator.h"
#include "generator/photoworkers.h"
#include "generator/pixelimage.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "platform/questions.h"

namespace {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall-clock and processor time of the repeats. On a machine shared with other work the
// processor time of one thread is the steadier figure; the wall clock is what a user waits.
struct TTimings {
  double Fastest = std::numeric_limits<double>::max();
  double Slowest = 0;
  double FastestCpu = std::numeric_limits<double>::max();

  template <typename Work>
  void Add(Work&& work) {
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    Fastest = std::min(Fastest, elapsed.count());
    Slowest = std::max(Slowest, elapsed.count());
    FastestCpu = std::min(FastestCpu, ProcessCpuSeconds() - cpu);
  }
};

// Linux keeps the peak resident size in VmHWM and lets a process reset it by writing 5 to
// clear_refs; elsewhere the process's peak so far is all there is.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Either falls back on the peak of the whole process where the kernel does not say.
double PeakResidentSinceReset() {
  const double peak = StatusMegabytes("VmHWM");
  return peak > 0 ? peak : PeakResidentMegabytes();
}

double ResidentNow() {
  const double resident = StatusMegabytes("VmRSS");
  return resident > 0 ? resident : PeakResidentMegabytes();
}

// Gives what the heap keeps of freed memory back to the system, so that a peak measured next is
// that of the work measured, not hidden by memory that earlier work freed and the heap reuses.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

double Megabytes(std::int64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void AddAll(TAlbum& album, const QStringList& paths) {
  for (const QString& path : paths) album.AddPhotograph(path);
}

// Steps a run of the photographs with workers threads into output through all its steps, and
// returns the most its workers' estimates added up to.
std::int64_t RunAlbum(TAlbum& album, const TGlobalSettings& globalSettings, int workers,
                      const QString& output) {
  TGenerationRun generation(album, globalSettings);
  generation.SetWorkerCount(workers);
  TYesToAllQuestions questions;
  generation.Start(output, false, questions);
  while (generation.Running()) generation.Step();
  if (!generation.Completed()) throw FotoloomError(QStringLiteral("The run did not finish."));
  return generation.PeakHeldEstimate();
}

// A progressive JPEG of width x height with the texture of a photograph (smooth shading, edges
// and fine noise), quality 90, 4:2:0: what a camera or an editor exporting progressive files
// writes, for the decoder's coefficient buffer.
QByteArray MakeProgressivePhotograph(int width, int height) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int stripe = ((x / 97) + (y / 131)) % 2 == 0 ? 40 : 0;
      const int base[3] = {x * 200 / width + stripe, y * 200 / height + 30, 120 - stripe};
      std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(std::clamp(base[c] + noise(random), 0, 255));
    }
  }
  return EncodeProgressiveJpeg(image, 90);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // The global settings read the settings store; keep the user's real one out of it.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());

  const QString folder = argc > 1 && argv[1][0] != '\0'
                             ? QString::fromLocal8Bit(argv[1])
                             : QStringLiteral(FOTOLOOM_CORPUS_DIR "/photos");
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const QString progressiveFolderArgument = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  const QStringList paths = FindFolderPhotos(folder);
  if (paths.isEmpty()) {
    std::fprintf(stderr, "No JPEG files in %s\n", qPrintable(folder));
    return 1;
  }

  try {
    double megapixels = 0;
    for (const QString& path : paths) {
      const TJpegSize size = ReadJpegSize(ReadWholeFile(path), path);
      megapixels += static_cast<double>(size.Width) * size.Height / 1e6;
    }
    std::printf("%d files, %.1f MP in %s; fastest (slowest) of %d runs; %d processors usable\n",
                static_cast<int>(paths.size()), megapixels, qPrintable(folder), repeats,
                DefaultPhotoWorkerCount());
    QTemporaryDir output;
    TGlobalSettings globalSettings;

    // The runs go first, so that their peak memory is not that of the floor's whole images.
    struct TRunFigures {
      int Workers;
      TTimings Timings;
      double Peak;
      double Before;  // resident before the runs
      bool PeakOfRunAlone;
      std::int64_t PeakEstimate;  // the most the workers' estimates added up to
    };
    std::vector<TRunFigures> runs;
    int round = 0;
    for (const int workers : {1, 2, 8}) {
      ReleaseFreedMemory();
      const double before = ResidentNow();
      const bool reset = ResetPeakResident();
      TTimings timings;
      std::int64_t peakEstimate = 0;
      for (int r = 0; r < repeats; ++r) {
        // Reading the photographs' metadata belongs to opening the album, not to the run.
        TAlbum album;
        AddAll(album, paths);
        timings.Add([&] {
          peakEstimate = RunAlbum(album, globalSettings, workers,
                                  output.filePath(QStringLiteral("run%1").arg(++round)));
        });
      }
      runs.push_back({workers, timings, PeakResidentSinceReset(), before, reset, peakEstimate});
    }

    TTimings floor;
    for (int r = 0; r < repeats; ++r) {
      floor.Add([&] {
        for (const QString& path : paths) DecodeJpegFile(path);
      });
    }

    std::printf("\n%-17s %9s %9s %9s %8s %7s %7s %8s %8s %9s\n", "", "wall s", "(slowest)", "cpu s",
                "MP/s", "ratio", "cpu", "peak MB", "added", "estim. MB");
    std::printf("%-17s %9.3f %9.3f %9.3f %8.1f\n", "decode floor", floor.Fastest, floor.Slowest,
                floor.FastestCpu, megapixels / floor.Fastest);
    for (const TRunFigures& run : runs) {
      const QString name = QStringLiteral("run, %1 worker%2")
                               .arg(run.Workers)
                               .arg(run.Workers == 1 ? QString() : QStringLiteral("s"));
      std::printf("%-17s %9.3f %9.3f %9.3f %8.1f %7.2f %7.2f %8.0f %8.0f %9.0f%s\n",
                  qPrintable(name), run.Timings.Fastest, run.Timings.Slowest,
                  run.Timings.FastestCpu, megapixels / run.Timings.Fastest,
                  run.Timings.Fastest / floor.Fastest, run.Timings.FastestCpu / floor.FastestCpu,
                  run.Peak, run.Peak - run.Before, Megabytes(run.PeakEstimate),
                  run.PeakOfRunAlone ? "" : " (whole process)");
    }
    std::printf(
        "ratio: run over the one-thread floor, fastest wall-clock times; cpu: the same for "
        "processor time (all threads); peak: resident, the whole process (this program holds more "
        "besides the runs than fotoloom-cli does); added: the peak over what was resident before "
        "the runs; estim.: the most the workers' estimates and waiting images added up to, within "
        "a budget of %.0f MB\n",
        Megabytes(kDefaultPhotoMemoryBudget));

    // Fixed costs: what the command pays besides the run, and the run's page steps.
    {
      const QString commandLine =
          QCoreApplication::applicationDirPath() + QStringLiteral("/../cli/fotoloom-cli");
      TTimings startUp;
      if (QFileInfo(commandLine).isExecutable()) {
        for (int r = 0; r < repeats; ++r) {
          startUp.Add([&] {
            QProcess process;
            process.start(commandLine, {QStringLiteral("--version")});
            process.waitForFinished(-1);
          });
        }
      }
      const QString albumFile = output.filePath(QStringLiteral("load.alb"));
      {
        TAlbum album;
        AddAll(album, paths);
        album.SaveAs(albumFile);
      }
      TTimings load;
      for (int r = 0; r < repeats; ++r) {
        load.Add([&] {
          TAlbum album;
          album.FileName = albumFile;
          album.Load();
        });
      }
      // The page steps of a plain sequential run: from the image progress reaching its maximum
      // to the end.
      TTimings pages;
      for (int r = 0; r < repeats; ++r) {
        TAlbum album;
        AddAll(album, paths);
        TGenerationRun generation(album, globalSettings);
        generation.SetWorkerCount(1);
        TYesToAllQuestions questions;
        generation.Start(output.filePath(QStringLiteral("pages%1").arg(r)), false, questions);
        while (generation.Running() &&
               (generation.ImageProgress().Maximum == 0 ||
                generation.ImageProgress().Position < generation.ImageProgress().Maximum))
          generation.Step();
        pages.Add([&] {
          while (generation.Running()) generation.Step();
        });
      }
      std::printf("\nfixed costs, fastest of %d, share of the floor:\n", repeats);
      if (startUp.Slowest > 0)
        std::printf("  start fotoloom-cli --version  %7.1f ms  %5.1f %%\n", startUp.Fastest * 1e3,
                    100 * startUp.Fastest / floor.Fastest);
      std::printf("  load the album file            %7.1f ms  %5.1f %%\n", load.Fastest * 1e3,
                  100 * load.Fastest / floor.Fastest);
      std::printf("  build and write the pages      %7.1f ms  %5.1f %%  (one worker)\n",
                  pages.Fastest * 1e3, 100 * pages.Fastest / floor.Fastest);
    }

    // Twenty progressive photographs of 24 megapixels: what a run holds when every photograph
    // keeps a large coefficient buffer while it is decoded.
    {
      QTemporaryDir temporary;
      const QString progressiveFolder =
          progressiveFolderArgument.isEmpty() ? temporary.path() : progressiveFolderArgument;
      QDir().mkpath(progressiveFolder);
      const QByteArray photograph = MakeProgressivePhotograph(6000, 4000);
      QStringList progressive;
      for (int k = 1; k <= 20; ++k) {
        const QString path =
            progressiveFolder + QStringLiteral("/p%1.jpg").arg(k, 2, 10, QChar(u'0'));
        WriteFileAtomically(path, photograph);
        progressive << path;
      }
      std::printf("\n20 progressive photographs of 6000 x 4000 (%.1f MB each) in %s:\n",
                  Megabytes(photograph.size()), qPrintable(progressiveFolder));
      for (const int workers : {1, 2, 8}) {
        ReleaseFreedMemory();
        const double before = ResidentNow();
        ResetPeakResident();
        TAlbum album;
        AddAll(album, progressive);
        TTimings timing;
        std::int64_t peakEstimate = 0;
        timing.Add([&] {
          peakEstimate = RunAlbum(album, globalSettings, workers,
                                  output.filePath(QStringLiteral("progressive%1").arg(workers)));
        });
        const double peak = PeakResidentSinceReset();
        std::printf(
            "  %d worker%s  wall %6.2f s  peak %6.0f MB  added %6.0f MB  estimates at most %6.0f "
            "MB\n",
            workers, workers == 1 ? " " : "s", timing.Fastest, peak, peak - before,
            Megabytes(peakEstimate));
      }
    }

    // The wizard steps the run from a timer on the window's thread, only when the next step
    // will not wait for a worker: the longest such step is the longest the window is held.
    {
      TAlbum album;
      AddAll(album, paths);
      TGenerationRun generation(album, globalSettings);
      generation.SetWorkerCount(2);
      TYesToAllQuestions questions;
      generation.Start(output.filePath(QStringLiteral("window")), false, questions);
      double longest = 0;
      int steps = 0;
      while (generation.Running()) {
        if (!generation.NextStepReady()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        const auto start = std::chrono::steady_clock::now();
        generation.Step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
        ++steps;
      }
      std::printf("\nstepped as the window steps it (%d workers): longest of %d steps %.1f ms\n",
                  generation.WorkerCount(), steps, longest);
    }
    // The estimate of each photograph against the peak that making its images alone adds.
    {
      struct TEstimateFigure {
        int Index;  // in the album
        QString Name;
        TPhotoJobEstimate Estimate;
        double Measured;
      };
      std::vector<TEstimateFigure> figures;
      TAlbum album;
      AddAll(album, paths);
      const TAlbumPhotoGenerator generator(album, globalSettings);
      for (int i = 0; i < album.Photographs.Count(); ++i) {
        const TPhotoJob job = generator.Job(i, true);
        figures.push_back({i, QFileInfo(job.FileName).fileName(), EstimatePhotoJob(job), 0});
      }
      std::sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) {
        return a.Estimate.MemoryBytes > b.Estimate.MemoryBytes;
      });
      double worstUnder = 0;  // the most a measured peak passed its estimate, in MB
      for (std::size_t k = 0; k < figures.size(); ++k) {
        const TPhotoJob job = generator.Job(figures[k].Index, true);
        ReleaseFreedMemory();
        const double before = ResidentNow();
        ResetPeakResident();
        GeneratePhotoImages(job);
        figures[k].Measured = PeakResidentSinceReset() - before;
        worstUnder =
            std::max(worstUnder, figures[k].Measured - Megabytes(figures[k].Estimate.MemoryBytes));
      }
      std::printf("\nestimate against the peak making the images alone adds, largest estimates:\n");
      for (std::size_t k = 0; k < std::min<std::size_t>(6, figures.size()); ++k) {
        std::printf("  %-40s estimate %6.1f MB  measured %6.1f MB\n", qPrintable(figures[k].Name),
                    Megabytes(figures[k].Estimate.MemoryBytes), figures[k].Measured);
      }
      std::printf("  of all %d: the most a measured peak passed its estimate: %.1f MB\n",
                  static_cast<int>(figures.size()), worstUnder);
    }

  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
