// Takes screenshots of the stylesheet editor, the advanced options dialog and the about box for a
// person to look at. Not a test; prints the paths.
//
// Usage: dialog_screenshots OUTDIR [--screen]
// Without --screen each dialog draws itself (QWidget::grab, fine offscreen); with --screen the
// screen is captured, which shows what a real display (say Xvfb) shows, frame included.
#include <QTemporaryDir>

#include "album/globalsettings.h"
#include "platform/settingsstore.h"
#include "screenshotsupport.h"
#include "ui/frmabout.h"
#include "ui/frmadvancedoptions.h"
#include "ui/frmstylesheet.h"
#include "ui/messageboxdialogs.h"

namespace {

void Shoot(QWidget& dialog, const QString& path, bool fromScreen) {
  dialog.move(40, 40);
  dialog.show();
  Settle(20, 25);
  SaveShot(dialog, path, fromScreen);
  dialog.hide();
}

}  // namespace

int main(int argc, char** argv) {
  return RunShots(
      argc, argv, TShotApplication::Fotoloom, "dialog_screenshots OUTDIR [--screen]", 0,
      [](const TShotArguments& given) {
        const QString suffix =
            given.FromScreen ? QStringLiteral("-screen.png") : QStringLiteral("-grab.png");
        QTemporaryDir work;
        TMessageBoxDialogs dialogs;
        TGlobalSettings settings(TSettingsStore::Open(work.filePath(QStringLiteral("s.ini"))));
        settings.AllowHTML = true;
        {
          TfrmStylesheet dialog(settings, dialogs);
          Shoot(dialog, given.Out + QStringLiteral("/dialog-stylesheet") + suffix,
                given.FromScreen);
        }
        {
          TfrmAdvancedOptions dialog(settings, dialogs);
          Shoot(dialog, given.Out + QStringLiteral("/dialog-advancedoptions") + suffix,
                given.FromScreen);
        }
        {
          TfrmAbout dialog(dialogs);
          Shoot(dialog, given.Out + QStringLiteral("/dialog-about") + suffix, given.FromScreen);
        }
        return 0;
      });
}
