/*
 * Each dialog method records what it was asked in public lists, then answers from the front of its
 * own queue. When that queue is empty it returns false or an empty value and adds the dialog's
 * kind to Unexpected. Next does this for the string queues; yes/no, file-list and colour answers
 * repeat the same pattern inline.
 */
#include "scripteddialogs.h"

// The question and its icon are recorded before the queue is checked, so an unplanned question
// shows in Questions as well as in Unexpected.
bool TScriptedDialogs::AskYesNo(const QString& question, TMessageIcon icon) {
  Questions << question;
  QuestionIcons << icon;
  if (YesNoAnswers.isEmpty()) {
    Unexpected << QStringLiteral("AskYesNo: ") + question;
    return false;
  }
  return YesNoAnswers.takeFirst();
}

void TScriptedDialogs::Inform(const QString& message, TMessageIcon icon) {
  Messages << message;
  MessageIcons << icon;
}

void TScriptedDialogs::ShowError(const QString& message) {
  Errors << message;
}

// takeFirst hands answers out in the order the test queued them; kind is the text that goes into
// Unexpected.
QString TScriptedDialogs::Next(QStringList& answers, const char* kind) {
  if (answers.isEmpty()) {
    Unexpected << QString::fromLatin1(kind);
    return {};
  }
  return answers.takeFirst();
}

QStringList TScriptedDialogs::PickFiles(const QString& filter) {
  Filters << filter;
  if (FilesAnswers.isEmpty()) {
    Unexpected << QStringLiteral("PickFiles");
    return {};
  }
  return FilesAnswers.takeFirst();
}

QString TScriptedDialogs::PickFile(const QString& filter, const QString& initialPath) {
  Filters << filter;
  InitialPaths << initialPath;
  return Next(FileAnswers, "PickFile");
}

QString TScriptedDialogs::PickFolder(const QString& title, const QString& initialFolder) {
  FolderTitles << title;
  InitialFolders << initialFolder;
  return Next(FolderAnswers, "PickFolder");
}

QString TScriptedDialogs::OpenFileName(const QString& filter, const QString&) {
  Filters << filter;
  return Next(OpenAnswers, "OpenFileName");
}

QString TScriptedDialogs::SaveFileName(const QString& filter, const QString&) {
  Filters << filter;
  return Next(SaveAnswers, "SaveFileName");
}

QString TScriptedDialogs::SaveFileNameAskingOverwrite(const QString& filter) {
  Filters << filter;
  return Next(SaveAskingOverwriteAnswers, "SaveFileNameAskingOverwrite");
}

// Unlike the other pickers, nothing about the request is recorded: only a missing answer leaves a
// trace, in Unexpected.
QColor TScriptedDialogs::PickColour(const QColor&) {
  if (ColourAnswers.isEmpty()) {
    Unexpected << QStringLiteral("PickColour");
    return {};
  }
  return ColourAnswers.takeFirst();
}

void TScriptedDialogs::OpenUrl(const QUrl& url) {
  OpenedUrls << url;
}

void TScriptedDialogs::StartProgram(const QString& program, const QStringList& arguments) {
  // Program and arguments are joined with single spaces, so program "x" with arguments "a" and "b
  // c" is recorded as "x a b c".
  StartedPrograms << (QStringList{program} + arguments).join(QLatin1Char(' '));
}
