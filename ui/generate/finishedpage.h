#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TFinishedPage;
}

// The last page: the finished album to view, its folder to open, the wizard to close, what the
// run has to report, and links to the help on putting an album on the web.
class TFinishedPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TFinishedPage(QWidget* parent = nullptr);
  ~TFinishedPage() override;

  // The report beside the buttons, which then make room for it; without a report they stand
  // centred.
  void ShowReport(const QString& report);

 signals:
  // Close This Window.
  void closeClicked();

 private:
  void Button1Click();
  void btnOpenFolderClick();

  std::unique_ptr<Ui::TFinishedPage> Ui_;
};
