#pragma once

#include <cstddef>

#include <QString>
#include <QWidget>

#include "album/album.h"

class TColourSchemeLibrary;
class TDialogService;

// What the pages of the generation wizard work on; all of it outlives the pages.
struct TGenerateContext {
  // The album the pages edit in place.
  TAlbum& Album;
  // Answers every question and picker.
  TDialogService& Dialogs;
  // The library of named colour schemes the colour page chooses from.
  TColourSchemeLibrary& Schemes;
  // Where a new album's output folder is proposed.
  QString DefaultBaseFolder;
};

// One page of the generation wizard (frmgenerate.ui places them): a form of its own that edits
// the album at once, each change as it is made, and shows the album's values whenever the wizard
// turns to it.
class TGeneratePage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Hands over what the page works on; called once, before the page is first filled.
  virtual void Setup(const TGenerateContext& context) { Context_ = &context; }
  // Shows what the album holds now; called each time the wizard turns to the page.
  virtual void Fill() {}

 protected:
  TAlbum& Album() const { return Context_->Album; }
  TDialogService& Dialogs() const { return Context_->Dialogs; }
  const TGenerateContext& Context() const { return *Context_; }

  // Sets a value of the album, marking the album modified only when it really changes.
  template <typename T, typename U>
  void Edit(T& value, const U& newValue) {
    if (value == newValue) return;
    value = newValue;
    Album().SetModified();
  }

 private:
  const TGenerateContext* Context_ = nullptr;
};

// The entry of a drop-down list that shows size, when the list's entries show sizes in that
// order; -1 when it has none.
template <std::size_t N>
int EntryOf(const TPhotoSize (&sizes)[N], TPhotoSize size) {
  for (std::size_t i = 0; i < N; ++i)
    if (sizes[i] == size) return int(i);
  return -1;
}
