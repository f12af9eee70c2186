#pragma once

#include <QString>

class TDialogService;

// Shows one page of the help file (an empty name: its contents) through the dialog service: the
// help viewer started as a program, or the plain page opened in the browser. Nothing happens
// when neither the help file nor its pages are installed.
void ShowHelp(TDialogService& dialogs, const QString& page = {});
