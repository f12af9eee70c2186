#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TPhotoPage;
}

// The photo page: the neighbour strip, looping, where the navigation stands, the photographs' size
// and fitting pages to phone screens, with a miniature of a photo page.
class TPhotoPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TPhotoPage(QWidget* parent = nullptr);
  ~TPhotoPage() override;

  void Fill() override;

 private:
  void refreshPhotoPreview();

  std::unique_ptr<Ui::TPhotoPage> Ui_;
};
