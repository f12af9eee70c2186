#pragma once

#include <memory>

#include "ui/generate/generatepage.h"

namespace Ui {
class TOutputPage;
}

// The output page: the folder the album is generated into and how this run goes. Updating
// (only what changed since the last update into the folder) is proposed whenever the folder
// holds this album's update; skipping photographs that cannot be read is the user's choice.
// Both hold for this run only.
class TOutputPage : public TGeneratePage {
  Q_OBJECT

 public:
  explicit TOutputPage(QWidget* parent = nullptr);
  ~TOutputPage() override;

  // Also proposes updating for the folder the page will propose.
  void Setup(const TGenerateContext& context) override;
  void Fill() override;

  // The folder as the box names it; empty until the page was first shown.
  QString OutputFolder() const;
  bool Updating() const;
  bool KeepGoing() const;

 private:
  void btnSelectFolderClick();
  void updateOverwritePanel();
  // The folder the page proposes before the user changes it: the stored one, or the default
  // base folder joined with the album's folder name.
  QString proposedOutputFolder() const;
  // Ticks the update box when the folder comes to hold this album's update, and clears it when
  // it no longer does; in between the user's choice stays.
  void proposeUpdating(const QString& folder);

  std::unique_ptr<Ui::TOutputPage> Ui_;
  QString CheckedFolder_;     // the folder proposeUpdating last looked at
  bool HoldsUpdate_ = false;  // the output folder holds this album's update record
};
