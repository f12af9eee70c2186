#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/dialogservice.h"
#include "ui/helpviewer.h"

// The dialog service of the running application: QMessageBox and QFileDialog, owned by a
// window (which may go away before this object; the dialogs then have no owner). Programs are
// help viewers, one at a time, ended with this object (see THelpViewer).
class TMessageBoxDialogs : public TDialogService {
 public:
  explicit TMessageBoxDialogs(QWidget* owner = nullptr) : Owner_(owner) {}
  void SetOwner(QWidget* owner) { Owner_ = owner; }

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
  QPointer<QWidget> Owner_;
  THelpViewer HelpViewer_;
};
