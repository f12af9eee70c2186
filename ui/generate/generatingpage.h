#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TGeneratingPage;
}
struct TRunProgress;

// The page the wizard shows while the run goes: one bar for the images, one for the pages, and a
// line that says so when the run stopped at an error.
class TGeneratingPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TGeneratingPage(QWidget* parent = nullptr);
  ~TGeneratingPage() override;

  void ShowProgress(const TRunProgress& images, const TRunProgress& pages);
  // After a step failed: the bars show how far the run came, and the line says it stopped.
  void ShowStopped(const TRunProgress& images, const TRunProgress& pages);

 private:
  std::unique_ptr<Ui::TGeneratingPage> Ui_;
};
