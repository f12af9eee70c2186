#include "photoworkers.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/processorcount.h"

namespace {

// The C library gives every thread that allocates an arena of its own, and keeps what a thread
// frees in its arena for that arena's next allocations: a worker that made a large photograph's
// images keeps its buffers (a progressive file's coefficients, tens of megabytes) while the
// others take memory anew, so what the process holds grows with the number of workers and stays
// after the run. With one arena for all threads, memory a worker frees serves the next
// photograph whichever worker makes it, and the process holds about what the budget admits.
// Threads allocate a few large buffers per photograph, so sharing the arena's lock costs
// nothing measurable.
void ShareOneHeapAmongThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

int DefaultPhotoWorkerCount() {
  return UsableProcessorCount();
}

TPhotoWorkers::TPhotoWorkers(int threads, std::int64_t memoryBudget) : Budget(memoryBudget) {
  // Before the first worker thread allocates, or it gets an arena of its own.
  static std::once_flag once;
  std::call_once(once, ShareOneHeapAmongThreads);
  try {
    for (int i = 0; i < std::max(threads, 1); ++i) Threads.emplace_back([this] { Work(); });
  } catch (...) {
    // Threads that did start must be ended before the members they use go away.
    End();
    throw;
  }
}

TPhotoWorkers::~TPhotoWorkers() {
  End();
}

void TPhotoWorkers::End() {
  {
    const std::lock_guard lock(Mutex);
    Ending = true;
    Queue.clear();
    Tasks.clear();
    ImageBytes = 0;
  }
  Queued.notify_all();
  for (std::thread& thread : Threads) thread.join();
  Threads.clear();
}

void TPhotoWorkers::Enqueue(int key, TTask task) {
  {
    const std::lock_guard lock(Mutex);
    if (Tasks.count(key) != 0) return;
    task.Id = ++LastId;
    Tasks.emplace(key, std::move(task));
    Queue.push_back(key);
  }
  Queued.notify_one();
}

void TPhotoWorkers::Submit(int key, TPhotoJob job, TPhotoJobEstimate estimate) {
  TTask task;
  task.Job = std::move(job);
  task.Estimate = estimate;
  Enqueue(key, std::move(task));
}

void TPhotoWorkers::SubmitTask(int key, std::function<void()> work, TPhotoJobEstimate estimate) {
  TTask task;
  task.Other = std::move(work);
  task.Estimate = estimate;
  Enqueue(key, std::move(task));
}

bool TPhotoWorkers::Has(int key) const {
  const std::lock_guard lock(Mutex);
  return Tasks.count(key) != 0;
}

bool TPhotoWorkers::IsDone(int key) const {
  const std::lock_guard lock(Mutex);
  const auto task = Tasks.find(key);
  return task != Tasks.end() && task->second.Done;
}

std::int64_t TPhotoWorkers::PeakHeldBytes() const {
  const std::lock_guard lock(Mutex);
  return PeakBytes;
}

void TPhotoWorkers::ForgetImages(const TTask& task) {
  if (!task.Done || task.ImageBytes == 0) return;
  ImageBytes -= task.ImageBytes;
  // The memory they held may let a waiting job start.
  Queued.notify_all();
}

TPhotoWorkers::TTask TPhotoWorkers::Remove(int key) {
  std::unique_lock lock(Mutex);
  if (Tasks.count(key) == 0) throw std::logic_error("no worker job under that key");
  // Only this thread removes tasks, so the task is still there when the wait ends.
  Finished.wait(lock, [&] { return Tasks.at(key).Done; });
  const auto found = Tasks.find(key);
  TTask task = std::move(found->second);
  Tasks.erase(found);
  ForgetImages(task);
  return task;
}

TPhotoImages TPhotoWorkers::Take(int key) {
  TTask task = Remove(key);
  if (task.Error) std::rethrow_exception(task.Error);
  return std::move(task.Images);
}

void TPhotoWorkers::Wait(int key) {
  const TTask task = Remove(key);
  if (task.Error) std::rethrow_exception(task.Error);
}

void TPhotoWorkers::Discard(int key) {
  const std::lock_guard lock(Mutex);
  const auto task = Tasks.find(key);
  if (task == Tasks.end()) return;
  ForgetImages(task->second);
  Tasks.erase(task);
}

void TPhotoWorkers::Cancel() {
  std::unique_lock lock(Mutex);
  Queue.clear();
  Tasks.clear();
  ImageBytes = 0;
  Finished.wait(lock, [&] { return Running == 0; });
}

std::deque<int>::iterator TPhotoWorkers::NextToStart() {
  // With none under way, whatever is queued fits; otherwise only what the budget has room for.
  std::int64_t room = Budget - RunningBytes - ImageBytes;
  // The preferred job when it is queued: it starts as soon as it fits, and until then the room
  // it needs is kept for it, so that the jobs started meanwhile do not put it off further.
  const auto preferred = Tasks.find(Preferred);
  if (preferred != Tasks.end() && !preferred->second.Started) {
    const auto queued = std::find(Queue.begin(), Queue.end(), Preferred);
    if (queued != Queue.end()) {
      if (Running == 0 || preferred->second.Estimate.MemoryBytes <= room) return queued;
      room -= preferred->second.Estimate.MemoryBytes;
    }
  }
  auto best = Queue.end();
  const TTask* bestTask = nullptr;
  for (auto it = Queue.begin(); it != Queue.end();) {
    const auto task = Tasks.find(*it);
    if (task == Tasks.end() || task->second.Started) {
      it = Queue.erase(it);  // discarded, or queued twice
      continue;
    }
    const TTask& candidate = task->second;
    // Queue holds the keys in the order they were queued, so the first of equal cost wins.
    if ((Running == 0 || candidate.Estimate.MemoryBytes <= room) &&
        (bestTask == nullptr || Costlier(candidate.Estimate, bestTask->Estimate))) {
      best = it;
      bestTask = &candidate;
    }
    ++it;
  }
  return best;
}

bool TPhotoWorkers::Costlier(const TPhotoJobEstimate& a, const TPhotoJobEstimate& b) {
  if (a.MemoryBytes != b.MemoryBytes) return a.MemoryBytes > b.MemoryBytes;
  return a.Work > b.Work;
}

void TPhotoWorkers::Prefer(int key) {
  {
    const std::lock_guard lock(Mutex);
    Preferred = key;
  }
  Queued.notify_all();
}

void TPhotoWorkers::Work() {
  std::unique_lock lock(Mutex);
  for (;;) {
    auto next = Queue.end();
    Queued.wait(lock, [&] {
      if (Ending) return true;
      next = NextToStart();
      return next != Queue.end();
    });
    if (Ending) return;
    const int key = *next;
    Queue.erase(next);
    TTask& task = Tasks.at(key);
    task.Started = true;
    const std::uint64_t id = task.Id;
    const TPhotoJob job = task.Job;
    const std::function<void()> other = task.Other;
    const std::int64_t estimate = task.Estimate.MemoryBytes;
    ++Running;
    RunningBytes += estimate;
    PeakBytes = std::max(PeakBytes, RunningBytes + ImageBytes);
    lock.unlock();

    TPhotoImages images;
    std::exception_ptr error;
    try {
      if (other) {
        other();
      } else {
        images = GeneratePhotoImages(job);
      }
    } catch (...) {
      // Carried over to the owner's thread and rethrown when the result is taken.
      error = std::current_exception();
    }
    const std::int64_t imageBytes =
        (images.Photo ? images.Photo->size() : 0) + images.Thumbnail.size();

    lock.lock();
    --Running;
    RunningBytes -= estimate;
    const auto found = Tasks.find(key);
    if (found != Tasks.end() && found->second.Id == id) {
      found->second.Done = true;
      found->second.Images = std::move(images);
      found->second.ImageBytes = imageBytes;
      found->second.Error = error;
      ImageBytes += imageBytes;
    }
    Finished.notify_all();
    // What the job held is free again: another may fit now.
    Queued.notify_all();
  }
}
