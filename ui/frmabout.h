#pragma once

#include <QDialog>

class QLabel;
class TDialogService;
class TLinkLabel;

// The about box: product name and version, the author, and links to the author's e-mail, the
// product web site and the donation page, opened through the dialog service.
class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  // dialogs is not owned and must outlive the box.
  explicit TfrmAbout(TDialogService& dialogs, QWidget* owner = nullptr);

 public slots:
  void Button1Click();
  void lnkEmailClick();
  void lnkWebsiteClick();
  void lnkDonateClick();

 private:
  void FormCreate();

  TDialogService& Dialogs_;

  QLabel* imgIcon = nullptr;
  QLabel* lblTitle = nullptr;
  TLinkLabel* lnkEmail = nullptr;
  TLinkLabel* lnkWebsite = nullptr;
  TLinkLabel* lnkDonate = nullptr;
};
