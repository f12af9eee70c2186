#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class TDialogService;
class TGlobalSettings;

// The five advanced options of the shared global settings as a check list. Each showing starts
// from the values in force; OK applies the check marks and writes the settings, while Cancel,
// Escape and the close box change nothing.
class TfrmAdvancedOptions : public QDialog {
  Q_OBJECT

 public:
  // settings and dialogs are not owned and must outlive the dialog.
  TfrmAdvancedOptions(TGlobalSettings& settings, TDialogService& dialogs, QWidget* owner = nullptr);

 public slots:
  void btnOKClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The options in the order of the list's items.
  bool* Option(int item);

  TGlobalSettings& Settings_;
  TDialogService& Dialogs_;

  QLabel* imgIcon = nullptr;
  QListWidget* lstOptions = nullptr;
};
