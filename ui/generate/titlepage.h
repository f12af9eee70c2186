#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TTitlePage;
}

// The wizard's first page: the album's title and description.
class TTitlePage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TTitlePage(QWidget* parent = nullptr);
  ~TTitlePage() override;

  void Fill() override;

 private:
  std::unique_ptr<Ui::TTitlePage> Ui_;
};
