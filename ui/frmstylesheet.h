#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDialogService;
class TGlobalSettings;

// The stylesheet template editor. It edits the shared global settings in place: the template
// follows the editor whenever the editor loses the focus and at every close, and every close
// (OK, the close box, Enter) writes the settings to the store. There is no Cancel.
class TfrmStylesheet : public QDialog {
  Q_OBJECT

 public:
  // settings and dialogs are not owned and must outlive the dialog.
  TfrmStylesheet(TGlobalSettings& settings, TDialogService& dialogs, QWidget* owner = nullptr);

  // The editor's text as template lines: one per line of the editor, none when it is empty; a
  // line break at the very end ends the last line rather than starting an empty one.
  QStringList EditorLines() const;

  // The editor's file filter for Open and Save to File.
  static QString StylesheetFilter();

  // Closes by any means: takes the editor's text over and writes the settings, then closes.
  void done(int result) override;

 public slots:
  void btnOKClick();
  // "Default": asks, then puts the built-in stylesheet in force and in the editor.
  void Button1Click();
  // "Open": a stylesheet file replaces the editor's text (not yet the template).
  void Button2Click();
  // "Save to File": the editor's lines go to a file chosen by the user.
  void Button3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void mmoStylesheetExit();
  void setEditorLines(const QStringList& lines);
  void command(void (TfrmStylesheet::*handler)());

  TGlobalSettings& Settings_;
  TDialogService& Dialogs_;
  bool Closing_ = false;

  QLabel* imgIcon = nullptr;
  QPlainTextEdit* mmoStylesheet = nullptr;
  QPushButton* btnOK = nullptr;
};
