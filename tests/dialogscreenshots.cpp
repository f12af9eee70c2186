// Takes screenshots of the stylesheet editor, the advanced options dialog and the about box for a
// person to look at. Not a test; prints the paths.
//
// Usage: dialog_screenshots OUTDIR [--screen]
// Without --screen each dialog draws itself (QWidget::grab, fine offscreen); with --screen the
// screen is captured, which shows what a real display (say Xvfb) shows, frame included.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "album/globalsettings.h"
#include "platform/settingsstore.h"
#include "ui/fotoloomapplication.h"
#include "ui/frmabout.h"
#include "ui/frmadvancedoptions.h"
#include "ui/frmstylesheet.h"
#include "ui/messageboxdialogs.h"

namespace {

void Shoot(QWidget& dialog, const QString& path, bool fromScreen) {
  dialog.move(40, 40);
  dialog.show();
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(25);
  }
  const QPixmap picture = fromScreen ? dialog.screen()->grabWindow(0) : dialog.grab();
  picture.save(path);
  qInfo("%s (%dx%d)", qPrintable(path), picture.width(), picture.height());
  dialog.hide();
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  TFotoloomApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 2) {
    qCritical("Usage: dialog_screenshots OUTDIR [--screen]");
    return 2;
  }
  const QString out = arguments[1];
  const bool fromScreen = arguments.contains(QStringLiteral("--screen"));
  const QString suffix = fromScreen ? QStringLiteral("-screen.png") : QStringLiteral("-grab.png");
  QDir().mkpath(out);

  TMessageBoxDialogs dialogs;
  TGlobalSettings settings(TSettingsStore::Open(configHome.filePath(QStringLiteral("s.ini"))));
  settings.AllowHTML = true;
  {
    TfrmStylesheet dialog(settings, dialogs);
    Shoot(dialog, out + QStringLiteral("/dialog-stylesheet") + suffix, fromScreen);
  }
  {
    TfrmAdvancedOptions dialog(settings, dialogs);
    Shoot(dialog, out + QStringLiteral("/dialog-advancedoptions") + suffix, fromScreen);
  }
  {
    TfrmAbout dialog(dialogs);
    Shoot(dialog, out + QStringLiteral("/dialog-about") + suffix, fromScreen);
  }
  return 0;
}
