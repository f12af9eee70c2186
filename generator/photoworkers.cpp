#include "photoworkers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/processorcount.h"

int DefaultPhotoWorkerCount() {
  return UsableProcessorCount();
}

TPhotoWorkers::TPhotoWorkers(int threads) {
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
  }
  Queued.notify_all();
  for (std::thread& thread : Threads) thread.join();
  Threads.clear();
}

void TPhotoWorkers::Submit(int key, TPhotoJob job) {
  {
    const std::lock_guard lock(Mutex);
    if (Tasks.count(key) != 0) return;
    TTask& task = Tasks[key];
    task.Id = ++LastId;
    task.Job = std::move(job);
    Queue.push_back(key);
  }
  Queued.notify_one();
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

TPhotoImages TPhotoWorkers::Take(int key) {
  std::unique_lock lock(Mutex);
  if (Tasks.count(key) == 0) throw std::logic_error("no photo job under that key");
  // Only this thread removes tasks, so the task is still there when the wait ends.
  Finished.wait(lock, [&] { return Tasks.at(key).Done; });
  const auto task = Tasks.find(key);
  TPhotoImages images = std::move(task->second.Images);
  const std::exception_ptr error = task->second.Error;
  Tasks.erase(task);
  lock.unlock();
  if (error) std::rethrow_exception(error);
  return images;
}

void TPhotoWorkers::Discard(int key) {
  const std::lock_guard lock(Mutex);
  Tasks.erase(key);
}

void TPhotoWorkers::Cancel() {
  std::unique_lock lock(Mutex);
  Queue.clear();
  Tasks.clear();
  Finished.wait(lock, [&] { return Running == 0; });
}

void TPhotoWorkers::Work() {
  std::unique_lock lock(Mutex);
  for (;;) {
    Queued.wait(lock, [&] { return Ending || !Queue.empty(); });
    if (Ending) return;
    const int key = Queue.front();
    Queue.pop_front();
    auto task = Tasks.find(key);
    if (task == Tasks.end() || task->second.Started) continue;  // discarded, or queued twice
    task->second.Started = true;
    const std::uint64_t id = task->second.Id;
    const TPhotoJob job = task->second.Job;
    ++Running;
    lock.unlock();

    TPhotoImages images;
    std::exception_ptr error;
    try {
      images = GeneratePhotoImages(job);
    } catch (...) {
      // Carried over to the owner's thread and rethrown at the step of this photograph.
      error = std::current_exception();
    }

    lock.lock();
    --Running;
    task = Tasks.find(key);
    if (task != Tasks.end() && task->second.Id == id) {
      task->second.Done = true;
      task->second.Images = std::move(images);
      task->second.Error = error;
    }
    Finished.notify_all();
  }
}
