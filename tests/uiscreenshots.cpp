// Takes screenshots of the main window for a person to look at: the start view, the edit view
// of a photograph, and the edit view with a missing photograph. Not a test; prints the paths.
//
// Usage: ui_screenshots OUTDIR PHOTO.jpg [--screen]
// Without --screen the window draws itself (QWidget::grab, fine offscreen); with --screen the
// screen is captured, which shows what a real display (say Xvfb) shows.
#include <QTemporaryDir>
#include <QTest>

#include "album/album.h"
#include "platform/files.h"
#include "screenshotsupport.h"
#include "ui/frmfotoloom.h"
#include "ui/messageboxdialogs.h"

namespace {

// From the screen: the whole screen, so what lies around the window shows too.
void Shoot(TfrmFotoloom& window, const QString& path, bool fromScreen) {
  Settle(20, 25);
  // The preview is decoded on its own thread.
  if (!QTest::qWaitFor([&] { return !window.PreviewPending(); }, 30000))
    qWarning("the preview was not ready in time");
  QTest::qWait(50);
  SaveShot(window, path, fromScreen);
}

}  // namespace

int main(int argc, char** argv) {
  return RunShots(
      argc, argv, TShotApplication::Qt, "ui_screenshots OUTDIR PHOTO.jpg [--screen]", 1,
      [](const TShotArguments& given) {
        const QString suffix =
            given.FromScreen ? QStringLiteral("-screen") : QStringLiteral("-grab");
        const auto shot = [&](const char* name) {
          return JoinFolder(given.Out, QString::fromLatin1(name) + suffix + QStringLiteral(".png"));
        };

        QTemporaryDir work;
        TAlbum album;
        album.AddPhotograph(given.Rest[0]).Title = QStringLiteral("A photograph from the corpus");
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
        Shoot(window, shot("start"), given.FromScreen);
        window.openAlbumFile(album.FileName);
        Shoot(window, shot("edit"), given.FromScreen);
        window.itmNextPhotoClick();
        Shoot(window, shot("missing"), given.FromScreen);
        return 0;
      });
}
