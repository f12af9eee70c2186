#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "generator/photogenerator.h"

// The number of workers to use by default: one per processor the process may use (its affinity
// mask and CPU quota, platform/processorcount.h), at least one.
int DefaultPhotoWorkerCount();

// A small pool of threads that make photographs' images ahead of the steps that write them.
// Jobs are plain values (TPhotoJob), so the workers never see the album. Each job is known by a
// key (the photograph's position) until its images are taken or it is discarded. All members
// are called from one thread, the owner's.
class TPhotoWorkers {
 public:
  // Starts threads workers (at least 1).
  explicit TPhotoWorkers(int threads);
  // Drops the jobs not yet started and waits for those under way.
  ~TPhotoWorkers();
  TPhotoWorkers(const TPhotoWorkers&) = delete;
  TPhotoWorkers& operator=(const TPhotoWorkers&) = delete;

  // Queues a job under key; jobs start in the order they were queued. A key that is already
  // queued, under way or done is left as it is.
  void Submit(int key, TPhotoJob job);
  // True when a job is known under key (queued, under way or done).
  bool Has(int key) const;
  // True when the job under key has finished (with images or with an error); false for an
  // unknown key.
  bool IsDone(int key) const;
  // Waits for the job under key, forgets it and returns its images, or rethrows the error it
  // failed with. std::logic_error for an unknown key.
  TPhotoImages Take(int key);
  // Forgets the job under key: a queued job is not started, the images of a job under way are
  // dropped when it ends. Does nothing for an unknown key.
  void Discard(int key);
  // Forgets every job and waits until none is under way any more.
  void Cancel();

 private:
  struct TTask {
    std::uint64_t Id = 0;  // tells a job from an earlier one under the same key
    TPhotoJob Job;
    bool Started = false;
    bool Done = false;
    TPhotoImages Images;
    std::exception_ptr Error;
  };

  void Work();
  void End();

  mutable std::mutex Mutex;
  std::condition_variable Queued;    // a job was queued, or the workers are to end
  std::condition_variable Finished;  // a job ended
  std::deque<int> Queue;
  std::map<int, TTask> Tasks;
  int Running = 0;
  std::uint64_t LastId = 0;
  bool Ending = false;
  std::vector<std::thread> Threads;
};
