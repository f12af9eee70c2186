/*
 * Takes the contents launch or a named page's launch and hands it to the dialog service,
 * preferring a program to a URL.
 */
#include "helplauncher.h"

#include "platform/help.h"
#include "ui/dialogservice.h"

void ShowHelp(TDialogService& dialogs, const QString& page) {
  const THelpLaunch launch = page.isEmpty() ? HelpContentsLaunch() : HelpPageLaunch(page);
  if (!launch.Program.isEmpty())
    dialogs.StartProgram(launch.Program, launch.Arguments);
  else if (!launch.Url.isEmpty())
    dialogs.OpenUrl(launch.Url);
}
