#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TIndexPage;
}

// The index page: thumbnail size, rows and columns of the thumbnail index and the link back to a
// home page, with a miniature of the index.
class TIndexPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TIndexPage(QWidget* parent = nullptr);
  ~TIndexPage() override;

  void Fill() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void homeLinkClicked();
  void refreshIndexPreview();

  std::unique_ptr<Ui::TIndexPage> Ui_;
};
