#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "generator/photogenerator.h"

// Gives the memory the heap keeps of freed buffers back to the system. The heap raises the size
// from which it maps buffers of their own as large ones are freed, and keeps up to twice that
// free at its top; a long-lived process (the desktop application) would otherwise carry tens of
// megabytes from one run into the next. Cheap: once a run, when everything is freed.
void ReturnFreedMemory();

// The number of workers to use by default: one per processor the process may use (its affinity
// mask and CPU quota, platform/processorcount.h), at least one.
int DefaultPhotoWorkerCount();

// The memory the workers' jobs may hold at once unless told otherwise: with what the rest of a
// run holds (the program and its libraries, about 16 MB, the album, the results waiting to be
// written), the whole process stays under 128 MB whatever the number of workers. The estimates
// run a little above what photographs take, so the process peaks near 120 MB. Two progressive
// photographs of 12 to 16 megapixels (about 50 MB each) fit beside each other.
inline constexpr std::int64_t kDefaultPhotoMemoryBudget = std::int64_t{108} * 1024 * 1024;

// A small pool of threads that make photographs' images, and other work of a run, ahead of the
// steps that use them. Photo jobs are plain values (TPhotoJob), so the workers never see the
// album. Each job is known by a key (the photograph's position) until its result is taken or it
// is discarded. All members are called from one thread, the owner's.
//
// Memory: a photo job comes with an estimate of the memory it holds (EstimatePhotoJob). Jobs
// start only while the estimates of those under way, with the images done and not yet taken,
// stay within the budget; a job always starts when none is under way, so one larger than the
// budget still runs, alone. The number of threads caps how many run at once, the budget what
// they hold.
//
// Order: the job the owner prefers (the one it needs next) starts as soon as it fits, and until
// it does, the room it needs is kept for it. Of the other queued jobs that fit, the one holding
// the most memory starts first, then the one of the most estimated work, then (as for all jobs
// queued without an estimate) the one queued first. Large photographs so run one after the
// other as early as they can, each beside smaller ones, rather than being left to the end where
// nothing fits beside them and one worker would wait. A job that does not fit waits while
// smaller ones start beside those under way, and starts once enough of them have ended: when
// none is under way it fits whatever its size.
class TPhotoWorkers {
 public:
  // Starts threads workers (at least 1) that keep to memoryBudget bytes (see above).
  explicit TPhotoWorkers(int threads, std::int64_t memoryBudget = kDefaultPhotoMemoryBudget);
  // Drops the jobs not yet started and waits for those under way.
  ~TPhotoWorkers();
  TPhotoWorkers(const TPhotoWorkers&) = delete;
  TPhotoWorkers& operator=(const TPhotoWorkers&) = delete;

  // Queues a photo job under key. A key that is already queued, under way or done is left as
  // it is.
  void Submit(int key, TPhotoJob job, TPhotoJobEstimate estimate = {});
  // Queues other work under key, as Submit does, with its own estimate (by default none, so it
  // comes after the photo jobs queued with it). What it makes it keeps itself; what it throws is
  // rethrown by Wait.
  void SubmitTask(int key, std::function<void()> task, TPhotoJobEstimate estimate = {});
  // True when a job is known under key (queued, under way or done).
  bool Has(int key) const;
  // True when the job under key has finished (with images or with an error); false for an
  // unknown key.
  bool IsDone(int key) const;
  // Waits for the photo job under key, forgets it and returns its images, or rethrows the error
  // it failed with. std::logic_error for an unknown key.
  TPhotoImages Take(int key);
  // Waits for the task under key, forgets it and rethrows the error it failed with, if any.
  // std::logic_error for an unknown key.
  void Wait(int key);
  // Forgets the job under key: a queued job is not started, the result of a job under way is
  // dropped when it ends. Does nothing for an unknown key.
  void Discard(int key);
  // Forgets every job and waits until none is under way any more.
  void Cancel();
  // The job under key starts before any other that fits, once it is queued; -1 for none.
  void Prefer(int key);

  // True when a job of estimate a starts before one of b, when both fit: the one holding the
  // most memory, then the one of the most work.
  static bool Costlier(const TPhotoJobEstimate& a, const TPhotoJobEstimate& b);

  std::int64_t MemoryBudget() const { return Budget; }
  // The most that the estimates of the jobs under way and the images waiting to be taken have
  // added up to since the workers started.
  std::int64_t PeakHeldBytes() const;

 private:
  struct TTask {
    std::uint64_t Id = 0;  // tells a job from an earlier one under the same key
    TPhotoJob Job;
    std::function<void()> Other;  // set for a task that is not a photo job
    TPhotoJobEstimate Estimate;
    bool Started = false;
    bool Done = false;
    TPhotoImages Images;
    std::int64_t ImageBytes = 0;
    std::exception_ptr Error;
  };

  void Work();
  void End();
  // Where the job to start next stands in Queue; Queue.end() when none may start now.
  // Drops the keys of jobs discarded since they were queued.
  std::deque<int>::iterator NextToStart();
  void Enqueue(int key, TTask task);
  // Waits for the job under key and removes it, releasing what its images held.
  TTask Remove(int key);
  void ForgetImages(const TTask& task);

  mutable std::mutex Mutex;
  std::condition_variable Queued;    // a job was queued or memory was released, or the end came
  std::condition_variable Finished;  // a job ended
  std::deque<int> Queue;
  std::map<int, TTask> Tasks;
  int Running = 0;
  int Preferred = -1;
  std::uint64_t LastId = 0;
  bool Ending = false;
  const std::int64_t Budget;
  std::int64_t RunningBytes = 0;  // the estimates of the jobs under way
  std::int64_t ImageBytes = 0;    // the images done and not yet taken
  std::int64_t PeakBytes = 0;
  std::vector<std::thread> Threads;
};
