// Measures a whole generation run against its floor, the JPEG decode of the same files.
//
//   run_bench [FOLDER] [REPEATS]
//
// FOLDER holds the JPEGs (default, also when given empty: the corpus photos); the album holds them
// in name order with the default settings (photo 640 x 480, thumbnail 100 x 75). Both measurements
// run REPEATS times (default 3) in this process and the fastest counts; the slowest is printed too,
// as a sign of how much else the machine was doing.
// - The floor reads every file and decodes it at full resolution, one after the other.
// - The run is a TGenerationRun through all its steps into a fresh folder: stylesheet, album
//   copy, photographs, thumbnails, photo pages and index pages; once with one worker (the plain
//   sequential run) and once with one worker per core.
// It prints the ratio of the run to the floor (by wall clock and by processor time), the source
// megapixels per second and the peak resident memory of the run alone (the peak is reset before
// it where the kernel allows).

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "bench/benchsupport.h"
#include "generator/generationrun.h"
#include "generator/jpegcodec.h"
#include "generator/photoworkers.h"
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

double PeakResidentSinceReset() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return PeakResidentMegabytes();
}

}  // namespace

int main(int argc, char** argv) {
  // The global settings read the settings store; keep the user's real one out of it.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());

  const QString folder = argc > 1 && argv[1][0] != '\0'
                             ? QString::fromLocal8Bit(argv[1])
                             : QStringLiteral(FOTOLOOM_CORPUS_DIR "/photos");
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const QStringList names = QDir(folder).entryList(
      {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpe")}, QDir::Files,
      QDir::Name | QDir::IgnoreCase);
  if (names.isEmpty()) {
    std::fprintf(stderr, "No JPEG files in %s\n", qPrintable(folder));
    return 1;
  }
  QStringList paths;
  for (const QString& name : names) paths << folder + QStringLiteral("/") + name;

  try {
    double megapixels = 0;
    for (const QString& path : paths) {
      const TJpegSize size = ReadJpegSize(ReadWholeFile(path), path);
      megapixels += static_cast<double>(size.Width) * size.Height / 1e6;
    }
    std::printf("%d files, %.1f MP in %s; fastest (slowest) of %d runs\n",
                static_cast<int>(paths.size()), megapixels, qPrintable(folder), repeats);

    // The runs go first, so that their peak memory is not that of the floor's whole images.
    // One worker is the plain sequential run; then one worker per core.
    std::vector<int> workerCounts{1};
    if (DefaultPhotoWorkerCount() > 1) workerCounts.push_back(DefaultPhotoWorkerCount());
    QTemporaryDir output;
    TGlobalSettings globalSettings;
    struct TRunFigures {
      int Workers;
      TTimings Timings;
      double Peak;
      bool PeakOfRunAlone;
    };
    std::vector<TRunFigures> runs;
    int round = 0;
    for (const int workers : workerCounts) {
      const bool reset = ResetPeakResident();
      TTimings timings;
      for (int r = 0; r < repeats; ++r) {
        // Reading the photographs' metadata belongs to opening the album, not to the run.
        TAlbum album;
        for (const QString& path : paths) album.AddPhotograph(path);
        TGenerationRun generation(album, globalSettings);
        generation.SetWorkerCount(workers);
        TYesToAllQuestions questions;
        timings.Add([&] {
          generation.Start(output.filePath(QStringLiteral("run%1").arg(++round)), false, questions);
          while (generation.Running()) generation.Step();
        });
        if (!generation.Completed()) throw FotoloomError(QStringLiteral("The run did not finish."));
      }
      runs.push_back({workers, timings, PeakResidentSinceReset(), reset});
    }

    TTimings floor;
    for (int r = 0; r < repeats; ++r) {
      floor.Add([&] {
        for (const QString& path : paths) DecodeJpegFile(path);
      });
    }

    std::printf("%-16s %9s %9s %9s %8s %7s %7s %8s\n", "", "wall s", "(slowest)", "cpu s", "MP/s",
                "ratio", "cpu", "peak MB");
    std::printf("%-16s %9.3f %9.3f %9.3f %8.1f\n", "decode floor", floor.Fastest, floor.Slowest,
                floor.FastestCpu, megapixels / floor.Fastest);
    for (const TRunFigures& run : runs) {
      const QString name = QStringLiteral("run, %1 worker%2")
                               .arg(run.Workers)
                               .arg(run.Workers == 1 ? QString() : QStringLiteral("s"));
      std::printf("%-16s %9.3f %9.3f %9.3f %8.1f %7.2f %7.2f %8.0f%s\n", qPrintable(name),
                  run.Timings.Fastest, run.Timings.Slowest, run.Timings.FastestCpu,
                  megapixels / run.Timings.Fastest, run.Timings.Fastest / floor.Fastest,
                  run.Timings.FastestCpu / floor.FastestCpu, run.Peak,
                  run.PeakOfRunAlone ? "" : " (whole process)");
    }
    std::printf(
        "ratio: run over the one-thread floor, fastest wall-clock times; cpu: the same for "
        "processor time (all threads)\n");

    // The wizard steps the run from a timer on the window's thread, only when the next step
    // will not wait for a worker: the longest such step is the longest the window is held.
    {
      TAlbum album;
      for (const QString& path : paths) album.AddPhotograph(path);
      TGenerationRun generation(album, globalSettings);
      generation.SetWorkerCount(std::max(2, DefaultPhotoWorkerCount()));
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
      std::printf("stepped as the window steps it (%d workers): longest of %d steps %.1f ms\n",
                  generation.WorkerCount(), steps, longest);
    }
  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
