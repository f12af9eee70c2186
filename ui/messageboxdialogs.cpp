/*
 * Implements the dialog service with modal Qt dialogs parented to Owner_, a QPointer that becomes
 * null if the window is destroyed. The message boxes share one caption and translate the service's
 * icons into QMessageBox icons. The file pickers build a QFileDialog, run it through Run, and
 * return its first chosen file, or empty text on a cancel. StartProgram hands every program to the
 * single help viewer.
 */
#include "messageboxdialogs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString Caption() {
  return QCoreApplication::translate("TDialogService", "Fotoloom");
}

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::Question:
      return QMessageBox::Question;
    case TMessageIcon::None:
      break;
  }
  // None falls through to no icon, as does any value the switch does not list.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, Caption(), text, buttons, owner);
  // exec blocks until the box closes, and its int result is the standard button that ended it.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Chosen files of a dialog that ran to its end, or nothing when it was cancelled.
QStringList Run(QFileDialog& dialog) {
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

bool TMessageBoxDialogs::AskYesNo(const QString& question, TMessageIcon icon) {
  // Anything but Yes, closing the box included, counts as no.
  return ShowBox(Owner_, BoxIcon(icon), question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void TMessageBoxDialogs::Inform(const QString& message, TMessageIcon icon) {
  ShowBox(Owner_, BoxIcon(icon), message, QMessageBox::Ok);
}

void TMessageBoxDialogs::ShowError(const QString& message) {
  ShowBox(Owner_, QMessageBox::Critical, message, QMessageBox::Ok);
}

QStringList TMessageBoxDialogs::PickFiles(const QString& filter) {
  QFileDialog dialog(Owner_, {}, {}, filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  return Run(dialog);
}

QString TMessageBoxDialogs::PickFile(const QString& filter, const QString& initialPath) {
  QFileDialog dialog(Owner_, {}, {}, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // An empty initial path leaves the dialog in its default folder with no name proposed.
  if (!initialPath.isEmpty()) dialog.selectFile(initialPath);
  const QStringList files = Run(dialog);
  return files.isEmpty() ? QString() : files.first();
}

QString TMessageBoxDialogs::PickFolder(const QString& title, const QString& initialFolder) {
  // The static picker returns empty text on a cancel, which callers take as no choice.
  return QFileDialog::getExistingDirectory(Owner_, title, initialFolder, QFileDialog::ShowDirsOnly);
}

QString TMessageBoxDialogs::OpenFileName(const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(Owner_, {}, {}, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // This differs from PickFile only in the default suffix and in proposing no initial file.
  dialog.setDefaultSuffix(defaultSuffix);
  const QStringList files = Run(dialog);
  return files.isEmpty() ? QString() : files.first();
}

QString TMessageBoxDialogs::SaveFileName(const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(Owner_, {}, {}, filter);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  // Qt's overwrite question is switched off here; SaveFileNameAskingOverwrite keeps it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList files = Run(dialog);
  return files.isEmpty() ? QString() : files.first();
}

// Like SaveFileName but with no default suffix, and Qt asks before an existing file is chosen.
QString TMessageBoxDialogs::SaveFileNameAskingOverwrite(const QString& filter) {
  QFileDialog dialog(Owner_, {}, {}, filter);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList files = Run(dialog);
  return files.isEmpty() ? QString() : files.first();
}

QColor TMessageBoxDialogs::PickColour(const QColor& initial) {
  // QColorDialog returns an invalid colour when the user cancels.
  return QColorDialog::getColor(initial, Owner_);
}

void TMessageBoxDialogs::OpenUrl(const QUrl& url) {
  // openUrl's result is dropped, so an address that cannot be opened goes unreported.
  QDesktopServices::openUrl(url);
}

void TMessageBoxDialogs::StartProgram(const QString& program, const QStringList& arguments) {
  // Every program goes to the one viewer, which keeps a single process running at a time.
  HelpViewer_.Show(program, arguments);
}
