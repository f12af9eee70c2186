#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include "album/photograph.h"

// What a preview request asks for: a photograph's file, turned by rotation, fitted into box
// (device pixels, as shown after the turn).
struct TPreviewRequest {
  QString Path;
  TRotation Rotation = TRotation::None;
  QSize Box;
  // Handed back with the result, so that the window says the right thing when it fails.
  bool Missing = false;
};

// The preview of one request: the image fitted into the request's box, or a failure.
struct TPreviewResult {
  TPreviewRequest Request;
  // Exactly the size that fits the box with the photograph's aspect kept.
  QImage Image;
  bool Failed = false;
};

// Decodes previews on a thread of its own, so the window's thread never waits for a file or a
// decoder. Only the newest request counts: one made while another is being decoded stops that
// decode and replaces any request that waited, and a result that is no longer the newest when
// it arrives is dropped. Results
// arrive as the signal `loaded`, on the thread that owns this object.
class TPreviewLoader : public QObject {
  Q_OBJECT

 public:
  explicit TPreviewLoader(QObject* parent = nullptr);
  // Waits for the decode under way, if any; nothing is delivered after.
  ~TPreviewLoader() override;
  TPreviewLoader(const TPreviewLoader&) = delete;
  TPreviewLoader& operator=(const TPreviewLoader&) = delete;

  // Asks for a preview; earlier requests that have not been delivered are forgotten.
  void Request(TPreviewRequest request);
  // Forgets every request: nothing is delivered until the next one.
  void Cancel();
  // True while a request has been made whose result has not been delivered.
  bool Busy() const { return Awaited_ != 0; }

  // The work of one request, on whatever thread calls it; never fails. Once cancel (when given)
  // is set, the decode stops and the result is a failure.
  static TPreviewResult Load(const TPreviewRequest& request,
                             const std::atomic<bool>* cancel = nullptr);

 signals:
  void loaded(const TPreviewResult& result);

 private:
  void Work();
  void deliver(std::uint64_t id, const TPreviewResult& result);

  std::mutex Mutex_;
  std::condition_variable Wake_;
  std::optional<std::pair<std::uint64_t, TPreviewRequest>> Pending_;
  bool Ending_ = false;
  // Set when the decode under way is no longer wanted: a newer request, Cancel or the end.
  std::atomic<bool> Stale_ = false;
  // Owned by the object's thread: the last number given out and the one awaited (0: none).
  std::uint64_t LastId_ = 0;
  std::uint64_t Awaited_ = 0;
  std::thread Thread_;
};
