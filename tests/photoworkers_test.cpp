#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "generator/jpegcodec.h"
#include "generator/photogenerator.h"
#include "generator/photoworkers.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

class PhotoWorkers : public ::testing::Test {
 protected:
  TPhotoJob JobFor(const QString& name, const QByteArray& bytes) {
    TPhotoJob job;
    job.FileName = Dir.filePath(name);
    WriteBytes(job.FileName, bytes);
    job.Rules.PhotoWidth = 64;
    job.Rules.PhotoHeight = 48;
    job.Rules.ThumbWidth = 16;
    job.Rules.ThumbHeight = 12;
    return job;
  }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(PhotoWorkers, giveEachJobTheImagesItWouldHaveOnTheCallersThread) {
  TPhotoWorkers workers(3);
  std::vector<TPhotoJob> jobs;
  for (int k = 0; k < 6; ++k)
    jobs.push_back(JobFor(QStringLiteral("p%1.jpg").arg(k), MakeJpeg(90 + 17 * k, 70 + 5 * k)));
  jobs[4].Rotation = TRotation::Right;
  jobs[5].Missing = true;
  for (int k = 0; k < 6; ++k) workers.Submit(k, jobs[static_cast<std::size_t>(k)]);
  // Taken out of order: each result belongs to its key, not to the order of completion.
  for (int k : {3, 0, 5, 1, 4, 2}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(workers.Has(k));
    const TPhotoImages expected = GeneratePhotoImages(jobs[static_cast<std::size_t>(k)]);
    const TPhotoImages images = workers.Take(k);
    EXPECT_EQ(images.Photo, expected.Photo);
    EXPECT_EQ(images.Thumbnail, expected.Thumbnail);
    EXPECT_FALSE(workers.Has(k));
  }
}

TEST_F(PhotoWorkers, rethrowTheErrorOfAFailedJobWhenItIsTaken) {
  TPhotoWorkers workers(2);
  const TPhotoJob broken = JobFor(QStringLiteral("notes.jpg"), "not a photograph");
  const TPhotoJob good = JobFor(QStringLiteral("good.jpg"), MakeJpeg(80, 60));
  workers.Submit(1, broken);
  workers.Submit(2, good);
  try {
    workers.Take(1);
    FAIL() << "no error";
  } catch (const FotoloomError& error) {
    EXPECT_TRUE(error.message().startsWith(
        QStringLiteral("Cannot decode file \"%1\". JPEG error #").arg(broken.FileName)))
        << error.message().toStdString();
  }
  EXPECT_TRUE(workers.Take(2).Photo.has_value());
  EXPECT_THROW(workers.Take(1), std::logic_error);
}

TEST_F(PhotoWorkers, forgetDiscardedAndCancelledJobsAndEndWithJobsUnderWay) {
  TPhotoWorkers workers(1);
  for (int k = 0; k < 8; ++k)
    workers.Submit(k, JobFor(QStringLiteral("p%1.jpg").arg(k), MakeJpeg(400, 300)));
  workers.Discard(6);
  EXPECT_FALSE(workers.Has(6));
  // A key submitted again after a discard is a new job.
  workers.Submit(6, JobFor(QStringLiteral("again.jpg"), MakeJpeg(40, 30)));
  const TPhotoImages again = workers.Take(6);
  ASSERT_TRUE(again.Photo.has_value());
  EXPECT_EQ(ReadJpegSize(*again.Photo, QStringLiteral("again")).Width, 40);
  workers.Cancel();
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(workers.Has(k)) << k;
  // Jobs still queued or under way when the workers go are dropped; the destructor waits.
  for (int k = 0; k < 8; ++k)
    workers.Submit(k, JobFor(QStringLiteral("q%1.jpg").arg(k), MakeJpeg(400, 300)));
}

namespace {

// A gate that tasks wait at until it is opened.
class Gate {
 public:
  void Open() {
    {
      const std::lock_guard lock(Mutex);
      Opened = true;
    }
    Changed.notify_all();
  }
  void Pass() {
    std::unique_lock lock(Mutex);
    Changed.wait(lock, [&] { return Opened; });
  }

 private:
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Opened = false;
};

TPhotoJobEstimate Costing(std::int64_t memoryBytes, std::int64_t work) {
  TPhotoJobEstimate estimate;
  estimate.MemoryBytes = memoryBytes;
  estimate.Work = work;
  return estimate;
}

}  // namespace

TEST(PhotoWorkersOrder, startTheCostliestQueuedJobFirstAndEqualOnesInTheirOrder) {
  TPhotoWorkers workers(1);
  Gate gate;
  std::mutex mutex;
  std::vector<int> started;
  // The one worker is held while the others are queued, so all of them wait together.
  workers.SubmitTask(100, [&] { gate.Pass(); });
  const std::int64_t work[] = {3, 9, 1, 9, 5, 0};
  for (int k = 0; k < 6; ++k) {
    workers.SubmitTask(
        k,
        [&, k] {
          const std::lock_guard lock(mutex);
          started.push_back(k);
        },
        Costing(0, work[k]));
  }
  gate.Open();
  for (int k = 0; k < 6; ++k) workers.Wait(k);
  workers.Wait(100);
  EXPECT_EQ(started, (std::vector<int>{1, 3, 4, 0, 2, 5}));
}

TEST(PhotoWorkersOrder, startThePreferredJobFirstThenTheOneHoldingTheMostMemory) {
  TPhotoWorkers workers(1);
  Gate gate;
  std::mutex mutex;
  std::vector<int> started;
  workers.SubmitTask(100, [&] { gate.Pass(); });
  // Memory before work: the job that holds the most goes first whatever its work.
  const TPhotoJobEstimate estimates[] = {Costing(10, 9), Costing(30, 1), Costing(20, 5),
                                         Costing(5, 50)};
  for (int k = 0; k < 4; ++k) {
    workers.SubmitTask(
        k,
        [&, k] {
          const std::lock_guard lock(mutex);
          started.push_back(k);
        },
        estimates[k]);
  }
  workers.Prefer(3);
  gate.Open();
  for (int k = 0; k < 4; ++k) workers.Wait(k);
  workers.Wait(100);
  EXPECT_EQ(started, (std::vector<int>{3, 1, 2, 0}));
}

TEST(PhotoWorkersMemory, keepTheEstimatesUnderWayWithinTheBudgetAndRunALargerJobAlone) {
  constexpr std::int64_t kBudget = 100;
  TPhotoWorkers workers(4, kBudget);
  std::atomic<std::int64_t> held{0};
  std::atomic<std::int64_t> mostHeld{0};
  std::atomic<int> running{0};
  std::atomic<int> runningBesideLarge{-1};
  const auto task = [&](std::int64_t bytes) {
    return [&, bytes] {
      ++running;
      const std::int64_t now = held += bytes;
      std::int64_t most = mostHeld;
      while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
      }
      if (bytes > kBudget) runningBesideLarge = running - 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      held -= bytes;
      --running;
    };
  };
  for (int k = 0; k < 12; ++k) workers.SubmitTask(k, task(40), Costing(40, 1));
  workers.SubmitTask(12, task(150), Costing(150, 1));
  for (int k = 0; k < 12; ++k) workers.SubmitTask(13 + k, task(30), Costing(30, 1));
  for (int k = 0; k < 25; ++k) workers.Wait(k);
  // Two of 40 or three of 30 at once, never more, though four threads could take them.
  EXPECT_LE(mostHeld, 150);
  EXPECT_EQ(runningBesideLarge, 0);
  EXPECT_LE(workers.PeakHeldBytes(), 150);
  EXPECT_GE(workers.PeakHeldBytes(), 150);
}

TEST(PhotoWorkersMemory, letSmallerJobsStartBesideAJobThatWaitsForMemory) {
  TPhotoWorkers workers(2, 100);
  Gate large;
  std::atomic<bool> smallDone{false};
  workers.SubmitTask(
      1, [&] { large.Pass(); }, Costing(70, 10));
  // Waits for the first to end: 70 and 60 are more than the budget.
  workers.SubmitTask(
      2, [] {}, Costing(60, 9));
  // Fits beside the first and starts although it comes after the second.
  workers.SubmitTask(
      3, [&] { smallDone = true; }, Costing(20, 1));
  for (int wait = 0; wait < 2000 && !smallDone; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(smallDone);
  EXPECT_FALSE(workers.IsDone(2));
  large.Open();
  workers.Wait(1);
  workers.Wait(2);
  workers.Wait(3);
}

TEST_F(PhotoWorkers, countImagesNotYetTakenAgainstTheBudgetUntilTheyAreTaken) {
  constexpr std::int64_t kBudget = 1'000'000;
  TPhotoWorkers workers(2, kBudget);
  workers.Submit(1, JobFor(QStringLiteral("a.jpg"), MakeJpeg(400, 300)), Costing(1, 1));
  while (!workers.IsDone(1)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Gate holder;
  std::atomic<bool> holding{false};
  workers.SubmitTask(
      2,
      [&] {
        holding = true;
        holder.Pass();
      },
      Costing(1, 1));
  // Under way before the next is queued: with nothing under way, any job fits.
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Fits beside the second job only while nothing else is held.
  std::atomic<bool> started{false};
  workers.SubmitTask(
      3, [&] { started = true; }, Costing(kBudget - 1, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(started) << "started beside the images of the first job";
  EXPECT_TRUE(workers.Take(1).Photo.has_value());
  for (int wait = 0; wait < 2000 && !started; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(started) << "did not start once the images were taken";
  holder.Open();
  workers.Wait(2);
  workers.Wait(3);
}

TEST(PhotoWorkersMemory, keepRoomForThePreferredJobUntilItStarts) {
  TPhotoWorkers workers(2, 100);
  Gate large;
  std::atomic<bool> largeRunning{false};
  workers.SubmitTask(
      1,
      [&] {
        largeRunning = true;
        large.Pass();
      },
      Costing(70, 10));
  while (!largeRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The preferred job does not fit beside the first; a small one would, but would then keep
  // the preferred one waiting after the first has ended.
  std::atomic<bool> smallStarted{false};
  workers.Prefer(2);
  workers.SubmitTask(
      2, [] {}, Costing(60, 1));
  workers.SubmitTask(
      3, [&] { smallStarted = true; }, Costing(20, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(smallStarted) << "took the room kept for the preferred job";
  large.Open();
  workers.Wait(1);
  workers.Wait(2);
  workers.Wait(3);
  EXPECT_TRUE(smallStarted);
}
