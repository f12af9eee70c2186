#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "ui/dialogservice.h"

// A dialog service answered from a script: each kind of dialog takes the next queued answer and
// records what it was asked. A dialog without a queued answer is cancelled (No, nothing chosen)
// and noted in Unexpected, so a test sees a question it did not plan for.
class TScriptedDialogs : public TDialogService {
 public:
  QList<bool> YesNoAnswers;
  QList<QStringList> FilesAnswers;
  QStringList FileAnswers;
  QStringList FolderAnswers;
  QStringList OpenAnswers;
  QStringList SaveAnswers;
  QStringList SaveAskingOverwriteAnswers;
  QList<QColor> ColourAnswers;

  QStringList Questions;
  QStringList Messages;
  // The icon of each question and message, in the order they were put.
  QList<TMessageIcon> QuestionIcons;
  QList<TMessageIcon> MessageIcons;
  QStringList Errors;
  QStringList FolderTitles;
  QStringList InitialFolders;
  QStringList InitialPaths;
  QStringList Filters;
  QStringList Unexpected;
  // Addresses opened and programs started ("program arg1 arg2"); nothing is really opened.
  QList<QUrl> OpenedUrls;
  QStringList StartedPrograms;

  bool AskYesNo(const QString& question, TMessageIcon icon) override;
  void Inform(const QString& message, TMessageIcon icon) override;
  void ShowError(const QString& message) override;
  QStringList PickFiles(const QString& filter) override;
  QString PickFile(const QString& filter, const QString& initialPath) override;
  QString PickFolder(const QString& title, const QString& initialFolder) override;
  QString OpenFileName(const QString& filter, const QString& defaultSuffix) override;
  QString SaveFileName(const QString& filter, const QString& defaultSuffix) override;
  QString SaveFileNameAskingOverwrite(const QString& filter) override;
  QColor PickColour(const QColor& initial) override;
  void OpenUrl(const QUrl& url) override;
  void StartProgram(const QString& program, const QStringList& arguments) override;

 private:
  QString Next(QStringList& answers, const char* kind);
};
