// Takes screenshots of the main window for a person to look at: the start view, the edit view
// of a photograph, and the edit view with a missing photograph. Not a test; prints the paths.
//
// Usage: ui_screenshots OUTDIR PHOTO.jpg [--screen]
// Without --screen the window draws itself (QWidget::grab, fine offscreen); with --screen the
// screen is captured, which shows what a real display (say Xvfb) shows.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "album/album.h"
#include "platform/files.h"
#include "ui/frmfotoloom.h"
#include "ui/messageboxdialogs.h"

namespace {

void Shoot(TfrmFotoloom& window, const QString& path, bool fromScreen) {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(25);
  }
  // The preview is decoded on its own thread.
  if (!QTest::qWaitFor([&] { return !window.PreviewPending(); }, 30000))
    qWarning("the preview was not ready in time");
  QTest::qWait(50);
  // From the screen: the whole screen, so what lies around the window shows too.
  const QPixmap picture = fromScreen ? window.screen()->grabWindow(0) : window.grab();
  picture.save(path);
  qInfo("%s (%dx%d)", qPrintable(path), picture.width(), picture.height());
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 3) {
    qCritical("Usage: ui_screenshots OUTDIR PHOTO.jpg [--screen]");
    return 2;
  }
  const QString out = arguments[1];
  const QString photo = arguments[2];
  const bool fromScreen = arguments.contains(QStringLiteral("--screen"));
  const QString suffix = fromScreen ? QStringLiteral("-screen") : QStringLiteral("-grab");
  QDir().mkpath(out);

  QTemporaryDir work;
  TAlbum album;
  album.AddPhotograph(photo).Title = QStringLiteral("A photograph from the corpus");
  album.AddPhotograph(work.filePath(QStringLiteral("gone.jpg")));
  album.FileName = work.filePath(QStringLiteral("shots.alb"));
  album.Save();

  TMessageBoxDialogs dialogs;
  TfrmFotoloomSetup setup;
  setup.Dialogs = &dialogs;
  setup.TipsPath = QStringLiteral(FOTOLOOM_TIPS_INI);
  TfrmFotoloom window(setup);
  window.move(0, 0);
  window.show();
  Shoot(window, JoinFolder(out, QStringLiteral("start") + suffix + QStringLiteral(".png")),
        fromScreen);
  window.openAlbumFile(album.FileName);
  Shoot(window, JoinFolder(out, QStringLiteral("edit") + suffix + QStringLiteral(".png")),
        fromScreen);
  window.itmNextPhotoClick();
  Shoot(window, JoinFolder(out, QStringLiteral("missing") + suffix + QStringLiteral(".png")),
        fromScreen);
  return 0;
}
