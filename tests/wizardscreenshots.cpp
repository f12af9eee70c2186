// Takes screenshots of the generation wizard for a person to look at: each settings page, the
// generating page during a run and the finished page after it. When a step fails (give a file
// that is no JPEG among the photographs), the error box over the generating page and the page
// stopped after it instead. Not a test; prints the paths.
//
// Usage: wizard_screenshots OUTDIR PHOTO.jpg... [--screen]
// The run skips photographs that cannot be read, so that damaged ones among the PHOTOs show the
// finished page's report.
// Without --screen the dialog draws itself (QWidget::grab, fine offscreen); with --screen the
// screen is captured, which shows what a real display (say Xvfb) shows.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "album/album.h"
#include "album/globalsettings.h"
#include "platform/datafiles.h"
#include "platform/files.h"
#include "platform/settingsstore.h"
#include "screenshotsupport.h"
#include "ui/frmgenerate.h"
#include "ui/messageboxdialogs.h"

namespace {

// From the screen: the window with its frame.
void Shoot(QWidget& window, const QString& path, bool fromScreen, bool settle = true) {
  if (settle) Settle(10, 20);
  SaveShot(window, path, fromScreen, QRect(window.pos(), window.frameGeometry().size()));
}

int ShootWizard(const TShotArguments& given) {
  const bool fromScreen = given.FromScreen;
  const QString prefix = JoinFolder(
      given.Out, fromScreen ? QStringLiteral("wizard-screen-") : QStringLiteral("wizard-"));

  QTemporaryDir work;
  TAlbum album;
  album.Title = QStringLiteral("Cameras of the Corpus");
  album.Description = QStringLiteral("Test photographs from many cameras, gathered in one album.");
  for (const QString& photo : given.Rest) album.AddPhotograph(photo);
  album.Settings().HomeURL = QStringLiteral("http://example.org/");
  album.Settings().ThumbnailRows = 10;
  album.Settings().SetThumbSize(TPhotoSize::Small);
  album.Settings().SetOutputDirectory(work.filePath(QStringLiteral("album")));
  QDir().mkpath(work.filePath(QStringLiteral("album")));
  auto store = TSettingsStore::Open(work.filePath(QStringLiteral("settings.ini")));
  TGlobalSettings globalSettings(store);

  TMessageBoxDialogs dialogs;
  TfrmGenerate wizard(dialogs, store, FindDataFile(QStringLiteral("schemes.ini")), work.path());
  dialogs.SetOwner(&wizard);
  wizard.Setup(album, globalSettings);
  wizard.move(20, 20);
  wizard.show();
  const char* names[] = {"1-title", "2-colours", "3-index", "4-photo", "5-output"};
  wizard.findChild<QCheckBox*>(QStringLiteral("chkSkipUnreadable"))->setChecked(true);
  for (int page = 1; page <= 5; ++page) {
    Shoot(wizard, prefix + QString::fromLatin1(names[page - 1]) + QStringLiteral(".png"),
          fromScreen);
    if (page < 5) wizard.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
  }
  // The error box of a failed step is modal: it is shot over the wizard, then closed.
  QString failedPrefix = prefix + QStringLiteral("6-failed");
  QTimer closer;
  closer.setInterval(100);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    closer.stop();
    Shoot(*box, failedPrefix + QStringLiteral("-message.png"), fromScreen);
    if (fromScreen) {
      const QPixmap screen = box->screen()->grabWindow(0);
      screen.save(failedPrefix + QStringLiteral("-message-screen-all.png"));
    }
    box->button(QMessageBox::Ok)->click();
  });
  closer.start();
  wizard.findChild<QPushButton*>(QStringLiteral("btnFinish"))->click();
  QElapsedTimer waited;
  waited.start();
  while (wizard.Run()->PageProgress().Position == 0 && wizard.Run()->Running() &&
         waited.elapsed() < 60000)
    QTest::qWait(1);
  // At once: letting events through would let the run finish first.
  Shoot(wizard, prefix + QStringLiteral("6-generating.png"), fromScreen, false);
  while (wizard.CurrentPage() != TfrmGenerate::FinishedPage &&
         (wizard.Run()->Running() || closer.isActive()) && waited.elapsed() < 120000)
    QTest::qWait(10);
  if (wizard.CurrentPage() == TfrmGenerate::FinishedPage)
    Shoot(wizard, prefix + QStringLiteral("7-finished.png"), fromScreen);
  else
    Shoot(wizard, failedPrefix + QStringLiteral("-stopped.png"), fromScreen);
  qInfo("run: images %d/%d, pages %d/%d", wizard.Run()->ImageProgress().Position,
        wizard.Run()->ImageProgress().Maximum, wizard.Run()->PageProgress().Position,
        wizard.Run()->PageProgress().Maximum);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunShots(argc, argv, TShotApplication::Qt,
                  "wizard_screenshots OUTDIR PHOTO.jpg... [--screen]", 1, ShootWizard);
}
