#pragma once

#include <QString>
#include <QUrl>

#include "desktop/help.h"
#include "desktop/productlinks.h"

class TDialogService;

// The one place that sends the user out of the application: web addresses, e-mail and help. Every
// launch goes through the dialog service, so tests see what would be opened and nothing starts.
// Nothing here reports a failure: an address nobody can open, or help that is not installed,
// simply shows nothing.

// Opens an address with the user's default program.
void OpenAddress(TDialogService& dialogs, const QUrl& url);

// Opens one of the product's pages, or a new e-mail message to the author; nothing when the build
// names no address for it.
void OpenProductLink(TDialogService& dialogs, TProductLink link);

// Starts what a help launch names: the CHM viewer, or the plain page in the browser. An empty
// launch does nothing.
void StartHelp(TDialogService& dialogs, const THelpLaunch& launch);

// The table of contents of the help file (the help command).
void ShowHelpContents(TDialogService& dialogs);

// One page of the help file by name, such as "uploading.html"; "faq" shows "faq.htm".
void ShowHelpPage(TDialogService& dialogs, const QString& page);
