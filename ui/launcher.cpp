/*
 * Routes addresses, product links and help launches through the dialog service. Every URL passes
 * through OpenAddress, which drops any that are invalid.
 */
#include "launcher.h"

#include "ui/dialogservice.h"

void OpenAddress(TDialogService& dialogs, const QUrl& url) {
  if (url.isValid()) dialogs.OpenUrl(url);
}

void OpenProductLink(TDialogService& dialogs, TProductLink link) {
  OpenAddress(dialogs, ProductLinkUrl(link));
}

// A launch that names a program wins over its URL; the URL is opened only through OpenAddress's
// validity check.
void StartHelp(TDialogService& dialogs, const THelpLaunch& launch) {
  if (!launch.Program.isEmpty()) {
    dialogs.StartProgram(launch.Program, launch.Arguments);
  } else if (!launch.Url.isEmpty()) {
    OpenAddress(dialogs, launch.Url);
  }
}

void ShowHelpContents(TDialogService& dialogs) {
  StartHelp(dialogs, HelpContentsLaunch());
}

void ShowHelpPage(TDialogService& dialogs, const QString& page) {
  StartHelp(dialogs, HelpPageLaunch(page));
}
