// Browses the photographs of a folder (default: the corpus photographs) in the real main window
// as fast as a held-down arrow key repeats, and prints how long the window's thread was kept
// from its events at most, and how long after the last key the last photograph's preview
// showed. Runs the window offscreen unless QT_QPA_PLATFORM says otherwise (QT_SCALE_FACTOR=2
// browses at 2x). Prints figures; never passes or fails.
//
// Usage: browse_bench [FOLDER] [ROUNDS] [KEY_INTERVAL_MS]
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTimer>

#include "album/album.h"
#include "benchsupport.h"
#include "platform/findfiles.h"
#include "platform/settingsstore.h"
#include "ui/dialogservice.h"
#include "ui/frmfotoloom.h"
#include "ui/photolistbox.h"

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// Times every event the window's thread handles, from the outermost dispatch to its return:
// whatever a handler does inside (nested events included) counts to the event that started it.
class TTimedApplication : public QApplication {
 public:
  TTimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    if (Depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --Depth_;
      return handled;
    }
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    const QString name = receiver->objectName().isEmpty()
                             ? QString::fromLatin1(receiver->metaObject()->className())
                             : receiver->objectName();
    const auto start = TClock::now();
    const bool handled = QApplication::notify(receiver, event);
    const double elapsed = MillisecondsSince(start);
    --Depth_;
    if (elapsed > Longest) {
      Longest = elapsed;
      LongestWhat =
          QStringLiteral("%1 to %2").arg(QString::fromLatin1(type ? type : "event"), name);
    }
    return handled;
  }

  double Longest = 0;
  QString LongestWhat;

 private:
  int Depth_ = 0;
};

// Nothing is asked while browsing; a question or message would stop the benchmark, so every
// one is counted and answered at once.
class TQuietDialogs : public TDialogService {
 public:
  int Asked = 0;
  bool AskYesNo(const QString&, TMessageIcon) override { return ++Asked, false; }
  void Inform(const QString&, TMessageIcon) override { ++Asked; }
  void ShowError(const QString& message) override {
    ++Asked;
    std::fprintf(stderr, "browse_bench: %s\n", qPrintable(message));
  }
  QStringList PickFiles(const QString&) override { return ++Asked, QStringList(); }
  QString PickFile(const QString&, const QString&) override { return ++Asked, QString(); }
  QString PickFolder(const QString&, const QString&) override { return ++Asked, QString(); }
  QString OpenFileName(const QString&, const QString&) override { return ++Asked, QString(); }
  QString SaveFileName(const QString&, const QString&) override { return ++Asked, QString(); }
  QString SaveFileNameAskingOverwrite(const QString&) override { return ++Asked, QString(); }
  QColor PickColour(const QColor&) override { return ++Asked, QColor(); }
  void OpenUrl(const QUrl&) override { ++Asked; }
  void StartProgram(const QString&, const QStringList&) override { ++Asked; }
};

void WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir work;
  qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toUtf8());
  TTimedApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const QString folder = arguments.size() > 1
                             ? arguments[1]
                             : QStringLiteral(FOTOLOOM_CORPUS_DIR) + QStringLiteral("/photos");
  const int rounds = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 3;
  const int interval = arguments.size() > 3 ? std::max(1, arguments[3].toInt()) : 33;

  TAlbum album;
  for (const QString& path : FindFolderPhotos(folder)) album.AddPhotograph(path);
  if (album.Photographs.Count() < 2) {
    std::fprintf(stderr, "browse_bench: fewer than two photographs in %s\n", qPrintable(folder));
    return 1;
  }
  album.FileName = work.filePath(QStringLiteral("browse.alb"));
  album.Save();
  const int count = album.Photographs.Count();
  const QString last = album.Photographs[count - 1].FileName();
  std::int64_t bytes = 0;
  for (const auto& photograph : album.Photographs)
    bytes += QFileInfo(photograph->FileName()).size();

  TQuietDialogs dialogs;
  TfrmFotoloomSetup setup;
  setup.Dialogs = &dialogs;
  setup.Store = TSettingsStore::Open(work.filePath(QStringLiteral("settings.ini")));
  setup.Arguments = {album.FileName};
  TfrmFotoloom window(setup);
  window.show();
  auto* list = window.findChild<TPhotoListBox*>(QStringLiteral("lstPhotos"));
  WaitUntil([&] { return !window.ShownPreviewFile().isEmpty() && !window.PreviewPending(); });
  std::printf("%d photographs of %s (%.1f MB), one Down key every %d ms, %d rounds, %s\n", count,
              qPrintable(folder), bytes / 1e6, interval, rounds,
              qPrintable(QGuiApplication::platformName()));

  double longest = 0;
  double slowestSettle = 0;
  double totalSettle = 0;
  QString longestWhat;
  for (int round = 0; round < rounds; ++round) {
    PressKey(list, Qt::Key_Home);
    WaitUntil([&] { return !window.PreviewPending(); });
    application.Longest = 0;

    // Down, as a held key repeats it, each press through the event loop.
    TClock::time_point lastKey;
    QTimer repeat;
    repeat.setInterval(interval);
    QObject::connect(&repeat, &QTimer::timeout, [&] {
      PressKey(list, Qt::Key_Down);
      if (list->currentRow() >= count - 1) {
        repeat.stop();
        lastKey = TClock::now();
      }
    });
    repeat.start();
    WaitUntil([&] { return !repeat.isActive(); });
    WaitUntil([&] { return window.ShownPreviewFile() == last && !window.PreviewPending(); });
    const double settle = MillisecondsSince(lastKey);
    std::printf(
        "  round %d: longest window-thread block %6.1f ms (%s), last preview after %6.1f "
        "ms\n",
        round + 1, application.Longest, qPrintable(application.LongestWhat), settle);
    if (application.Longest > longest) {
      longest = application.Longest;
      longestWhat = application.LongestWhat;
    }
    slowestSettle = std::max(slowestSettle, settle);
    totalSettle += settle;
  }
  std::printf("longest window-thread block: %.0f ms (%s)\n", longest, qPrintable(longestWhat));
  std::printf("time until the last preview shows: %.0f ms on average, %.0f ms at most\n",
              totalSettle / rounds, slowestSettle);
  std::printf("peak memory: %.0f MB\n", PeakResidentMegabytes());
  if (dialogs.Asked > 0) std::printf("(%d dialogs were answered on the way)\n", dialogs.Asked);
  return 0;
}
