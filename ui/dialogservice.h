#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/questions.h"

// Every question, message and file or folder picker of the desktop application goes through
// this one interface, so that tests answer it from a script without a modal loop. Message
// boxes carry the caption "Fotoloom". The run's questions (TQuestions) are answered by the
// same object.
class TDialogService : public TQuestions {
 public:
  // AskYesNo: Yes and No buttons, with the question icon unless another is named. Inform: an
  // OK button, with no icon unless one is named.

  // A failure's message, with an OK button and the error icon.
  virtual void ShowError(const QString& message) = 0;

  // Files to open, several at once; empty when cancelled. filter is in Qt's form
  // ("Name (*.a *.b)"); the files and their folder must exist.
  virtual QStringList PickFiles(const QString& filter) = 0;

  // One file to open, the picker starting at initialPath; empty when cancelled.
  virtual QString PickFile(const QString& filter, const QString& initialPath) = 0;

  // A folder, with title shown by the picker, which starts in initialFolder when that exists
  // (and where it likes otherwise); empty when cancelled.
  virtual QString PickFolder(const QString& title, const QString& initialFolder = {}) = 0;

  // The name of an existing file to open (the file must exist); empty when cancelled.
  virtual QString OpenFileName(const QString& filter, const QString& defaultSuffix) = 0;

  // A file name to save to, defaultSuffix added to a name without one; its folder must exist
  // and no question is asked when the file already exists. Empty when cancelled.
  virtual QString SaveFileName(const QString& filter, const QString& defaultSuffix) = 0;

  // A file name to save to exactly as typed (no suffix added); the picker asks before an
  // existing file is replaced. Empty when cancelled.
  virtual QString SaveFileNameAskingOverwrite(const QString& filter) = 0;

  // A colour from the system colour dialog, starting at initial; invalid when cancelled.
  virtual QColor PickColour(const QColor& initial) = 0;

  // The user's default program for the address (browser, e-mail program, file viewer); a
  // failure, or no such program, is not reported.
  virtual void OpenUrl(const QUrl& url) = 0;

  // Starts a help viewer program, not waited for; a failure to start is not reported. The
  // application runs one viewer at a time and ends it when it ends.
  virtual void StartProgram(const QString& program, const QStringList& arguments) = 0;
};
