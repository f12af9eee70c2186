#include "previewloader.h"

#include <new>
#include <utility>

#include "ui/previewimage.h"

TPreviewLoader::TPreviewLoader(QObject* parent) : QObject(parent), Thread_([this] { Work(); }) {}

TPreviewLoader::~TPreviewLoader() {
  {
    std::lock_guard lock(Mutex_);
    Ending_ = true;
    Stale_ = true;
    Pending_.reset();
  }
  Wake_.notify_one();
  Thread_.join();
}

void TPreviewLoader::Request(TPreviewRequest request) {
  Awaited_ = ++LastId_;
  {
    std::lock_guard lock(Mutex_);
    Pending_.emplace(Awaited_, std::move(request));
    Stale_ = true;
  }
  Wake_.notify_one();
}

void TPreviewLoader::Cancel() {
  Awaited_ = 0;
  std::lock_guard lock(Mutex_);
  Pending_.reset();
  Stale_ = true;
}

TPreviewResult TPreviewLoader::Load(const TPreviewRequest& request,
                                    const std::atomic<bool>* cancel) {
  TPreviewResult result;
  result.Request = request;
  try {
    QImage image = LoadPreviewImage(request.Path, request.Rotation, request.Box, cancel);
    // Scaled here to the size it is shown at, so that painting it is a plain copy.
    const QSize fitted = image.size().scaled(request.Box, Qt::KeepAspectRatio);
    if (!fitted.isEmpty() && fitted != image.size())
      image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) throw std::bad_alloc();
    result.Image = std::move(image);
  } catch (...) {
    // Whatever the failure, the window's error panel says all there is to say.
    result.Failed = true;
  }
  return result;
}

void TPreviewLoader::Work() {
  std::unique_lock lock(Mutex_);
  for (;;) {
    Wake_.wait(lock, [this] { return Ending_ || Pending_.has_value(); });
    if (Ending_) return;
    auto [id, request] = std::move(*Pending_);
    Pending_.reset();
    Stale_ = false;
    lock.unlock();
    TPreviewResult result = Load(request, &Stale_);
    lock.lock();
    if (Ending_) return;
    // A newer request already waits: this result would only be dropped on arrival.
    if (Pending_) continue;
    QMetaObject::invokeMethod(
        this, [this, id = id, result = std::move(result)] { deliver(id, result); },
        Qt::QueuedConnection);
  }
}

void TPreviewLoader::deliver(std::uint64_t id, const TPreviewResult& result) {
  if (id != Awaited_) return;
  Awaited_ = 0;
  emit loaded(result);
}
