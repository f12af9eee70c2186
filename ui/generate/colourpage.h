#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TColourPage;
}

// The colour page: the album's colour scheme, picked from the library of named schemes or
// coloured one by one, with a preview; schemes are saved to and deleted from the library here.
class TColourPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TColourPage(QWidget* parent = nullptr);
  ~TColourPage() override;

  void Setup(const TGenerateContext& context) override;
  void Fill() override;

 private:
  TColourSchemeLibrary& Schemes() const { return Context().Schemes; }
  // The library's state: its entries, the entry chosen, the name and the colours shown.
  void showSchemes();
  void refreshColourPreview();

  std::unique_ptr<Ui::TColourPage> Ui_;
};
