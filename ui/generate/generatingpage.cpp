/*
 * Shows the run on two progress bars. The stopped line stays hidden until ShowStopped.
 * ShowProgress passes the maxima through as they are.
 */
#include "generatingpage.h"

#include <algorithm>
#include <utility>

#include "generator/generationrun.h"
#include "ui_generatingpage.h"

TGeneratingPage::TGeneratingPage(QWidget* parent)
    : TGeneratePage(parent), Ui_(std::make_unique<Ui::TGeneratingPage>()) {
  Ui_->setupUi(this);
  Ui_->lblGenerationStopped->hide();
}

TGeneratingPage::~TGeneratingPage() = default;

void TGeneratingPage::ShowProgress(const TRunProgress& images, const TRunProgress& pages) {
  Ui_->pbImageProgress->setRange(0, images.Maximum);
  Ui_->pbImageProgress->setValue(images.Position);
  Ui_->pbPageProgress->setRange(0, pages.Maximum);
  Ui_->pbPageProgress->setValue(pages.Position);
}

void TGeneratingPage::ShowStopped(const TRunProgress& images, const TRunProgress& pages) {
  // A bar without a maximum would go on with its busy animation as if work were under way.
  const std::pair<QProgressBar*, TRunProgress> bars[] = {{Ui_->pbImageProgress, images},
                                                         {Ui_->pbPageProgress, pages}};
  for (const auto& [bar, progress] : bars) {
    // With Maximum 0 this gives the range 0..1 and value 0, an empty bar at rest.
    bar->setRange(0, std::max(1, progress.Maximum));
    // QProgressBar ignores an out-of-range value, so Position 7 with Maximum 5 is clamped to show
    // a full bar.
    bar->setValue(std::min(progress.Position, bar->maximum()));
  }
  Ui_->lblGenerationStopped->setVisible(true);
}
