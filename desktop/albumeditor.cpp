/*
 * Keeps the undo history of album edits on a QUndoStack. Each public change makes the edit on the
 * album first, then pushes a TStep subclass that records enough to redo and undo it. After each
 * push, undo, redo, AlbumSaved and AlbumChangedElsewhere, followHistory copies the stack's clean
 * state into the album's modified flag. Steps hold photographs by address rather than by position,
 * and steps that take photographs out own them in unique_ptrs while they are out. Undo and Redo
 * read the step's Concerned list before moving the stack, then return those still in the album.
 */
#include "albumeditor.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <QCoreApplication>

#include "album/album.h"
#include "platform/fotoloomerror.h"

namespace {

QString Text(const char* text) {
  return QCoreApplication::translate("TAlbumEditor", text);
}

using TOrder = std::vector<TPhotograph*>;

TOrder OrderOf(const TPhotographList& photographs) {
  TOrder order;
  order.reserve(static_cast<std::size_t>(photographs.Count()));
  for (const auto& photograph : photographs) order.push_back(photograph.get());
  return order;
}

// Puts the album's photographs into order, which holds each of them once.
void Restore(TPhotographList& photographs, const TOrder& order) {
  // Maps each photograph to where it stands now, so that permutation gets, for each place of
  // order, the present position of the photograph meant for it; at throws std::out_of_range for a
  // photograph the album no longer holds.
  std::unordered_map<const TPhotograph*, int> positions;
  for (int k = 0; k < photographs.Count(); ++k) positions[&photographs[k]] = k;
  std::vector<int> permutation;
  permutation.reserve(order.size());
  for (const TPhotograph* photograph : order) permutation.push_back(positions.at(photograph));
  photographs.Permute(permutation);
}

// Whether the user would see a difference; the metadata follows from the file.
bool SameFile(const TPhotograph::TFileState& a, const TPhotograph::TFileState& b) {
  return a.FileName == b.FileName && a.Missing == b.Missing && a.Title == b.Title &&
         a.Caption == b.Caption;
}

// One step of the history. The album it changes outlives it: the editor drops its history
// before it edits another album.
class TStep : public QUndoCommand {
 public:
  TStep(TAlbum& album, const QString& text) : QUndoCommand(text), Album(album) {}
  // The photographs the step adds, removes, moves, turns or edits.
  virtual std::vector<const TPhotograph*> Concerned() const = 0;

 protected:
  TAlbum& Album;
};

// Photographs appended by the editor before the step is recorded, so the first redo finds
// them in place; undoing takes them out and keeps them for the next redo.
class TAddStep : public TStep {
 public:
  TAddStep(TAlbum& album, std::vector<TPhotograph*> added, const QString& text)
      : TStep(album, text), Added_(std::move(added)) {}

  // QUndoStack::push calls redo at once. Held_ is empty then, because the editor has appended the
  // photographs already, so the first redo changes nothing. Later redos append at the end, which
  // is where the photographs were taken from, since every later step was undone first.
  void redo() override {
    for (auto& photograph : Held_) Album.Photographs.Append(std::move(photograph));
    Held_.clear();
  }

  // Takes the photographs out by address, not by position, and keeps them in Held_ in the order
  // they were added, so that the next redo appends them in that order.
  void undo() override {
    Held_.resize(Added_.size());
    for (std::size_t k = Added_.size(); k-- > 0;)
      Held_[k] = Album.Photographs.Take(Album.Photographs.IndexOf(Added_[k]));
  }

  std::vector<const TPhotograph*> Concerned() const override {
    return {Added_.begin(), Added_.end()};
  }

 private:
  std::vector<TPhotograph*> Added_;
  std::vector<std::unique_ptr<TPhotograph>> Held_;
};

// Takes photographs out, keeping each with its position, and puts them back where they were.
class TRemoveStep : public TStep {
 public:
  // removed must be in album order, as RemovePhotographs builds it; nothing is taken out until
  // push calls redo.
  TRemoveStep(TAlbum& album, std::vector<TPhotograph*> removed)
      : TStep(album, Text("Remove Photos")), Removed_(std::move(removed)) {}

  void redo() override {
    Held_.resize(Removed_.size());
    Positions_.resize(Removed_.size());
    // Last first, so that each position is the one the photograph had among those before it.
    for (std::size_t k = Removed_.size(); k-- > 0;) {
      Positions_[k] = Album.Photographs.IndexOf(Removed_[k]);
      Held_[k] = Album.Photographs.Take(Positions_[k]);
    }
  }

  // Inserting first to last undoes the takes in reverse. With A B C D and B and D removed, redo
  // took D from 3, then B from 1; undo puts B back at 1, then D at 3.
  void undo() override {
    for (std::size_t k = 0; k < Removed_.size(); ++k)
      Album.Photographs.Insert(Positions_[k], std::move(Held_[k]));
    Held_.clear();
  }

  std::vector<const TPhotograph*> Concerned() const override {
    return {Removed_.begin(), Removed_.end()};
  }

 private:
  std::vector<TPhotograph*> Removed_;  // in album order
  std::vector<int> Positions_;
  std::vector<std::unique_ptr<TPhotograph>> Held_;
};

// A new order of the same photographs: moves, sorts, reversing.
class TReorderStep : public TStep {
 public:
  // moved is what Undo and Redo report; an empty list, as Arrange passes, makes them report no
  // photograph.
  TReorderStep(TAlbum& album, TOrder before, TOrder after, std::vector<const TPhotograph*> moved,
               const QString& text)
      : TStep(album, text),
        Before_(std::move(before)),
        After_(std::move(after)),
        Moved_(std::move(moved)) {}

  void redo() override { Restore(Album.Photographs, After_); }
  void undo() override { Restore(Album.Photographs, Before_); }
  std::vector<const TPhotograph*> Concerned() const override { return Moved_; }

 private:
  TOrder Before_;
  TOrder After_;
  std::vector<const TPhotograph*> Moved_;
};

// After_ is read at construction, after the editor has already turned the photograph, so the first
// redo sets the rotation that is already there.
class TRotateStep : public TStep {
 public:
  TRotateStep(TAlbum& album, TPhotograph& photograph, TRotation before)
      : TStep(album, Text("Rotate Photo")),
        Photograph_(photograph),
        Before_(before),
        After_(photograph.Rotation) {}

  void redo() override { Photograph_.Rotation = After_; }
  void undo() override { Photograph_.Rotation = Before_; }
  std::vector<const TPhotograph*> Concerned() const override { return {&Photograph_}; }

 private:
  TPhotograph& Photograph_;
  TRotation Before_;
  TRotation After_;
};

// Photographs given other files: Choose Another Photo, Find Missing Photos.
class TFilesStep : public TStep {
 public:
  struct TChange {
    TPhotograph* Photograph;
    TPhotograph::TFileState Before;
    TPhotograph::TFileState After;
  };

  TFilesStep(TAlbum& album, std::vector<TChange> changes, const QString& text)
      : TStep(album, text), Changes_(std::move(changes)) {}

  void redo() override {
    for (const TChange& change : Changes_) change.Photograph->RestoreFileState(change.After);
  }
  void undo() override {
    for (const TChange& change : Changes_) change.Photograph->RestoreFileState(change.Before);
  }
  std::vector<const TPhotograph*> Concerned() const override {
    std::vector<const TPhotograph*> photographs;
    for (const TChange& change : Changes_) photographs.push_back(change.Photograph);
    return photographs;
  }

 private:
  std::vector<TChange> Changes_;
};

// A title or caption typed in one go: later edits of the same text merge into the step.
class TTextStep : public TStep {
 public:
  enum TField { Title, Caption };

  // Before_ is read through field(), which needs Photograph_ and Field_; this works only because
  // those members are declared, and so initialised, ahead of Before_.
  TTextStep(TAlbum& album, TPhotograph& photograph, TField which, QString after, int typing)
      : TStep(album, which == Title ? Text("Edit Photo Title") : Text("Edit Photo Caption")),
        Photograph_(photograph),
        Field_(which),
        Before_(field()),
        After_(std::move(after)),
        Typing_(typing) {}

  // Any id other than -1 lets QUndoStack offer the next pushed step to mergeWith; only TTextStep
  // returns one, so the static_cast there always meets a TTextStep.
  int id() const override { return 1; }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const TTextStep*>(other);
    if (&next->Photograph_ != &Photograph_ || next->Field_ != Field_ || next->Typing_ != Typing_)
      return false;
    // The merged step keeps its first Before_ and takes the newest text: typing "a", "ab", "abc"
    // in one go leaves one step from the old text to "abc".
    After_ = next->After_;
    // Typed and taken back: no step is left.
    setObsolete(After_ == Before_);
    return true;
  }

  // push calls redo, so the new text is written here and not by SetTitle or SetCaption.
  void redo() override { field() = After_; }
  void undo() override { field() = Before_; }
  std::vector<const TPhotograph*> Concerned() const override { return {&Photograph_}; }

 private:
  QString& field() { return Field_ == Title ? Photograph_.Title : Photograph_.Caption; }

  TPhotograph& Photograph_;
  TField Field_;
  QString Before_;
  QString After_;
  int Typing_;
};

}  // namespace

TAlbumEditor::TAlbumEditor() = default;

TAlbumEditor::~TAlbumEditor() = default;

void TAlbumEditor::Reset(TAlbum& album) {
  // clear deletes every step, together with the photographs any of them holds, and makes the empty
  // history clean; an album that is not Saved gets no clean state, so no undo can make it
  // unmodified.
  Stack_.clear();
  Album_ = &album;
  if (!album.Saved()) Stack_.resetClean();
}

void TAlbumEditor::followHistory() {
  if (Album_ == nullptr) return;
  if (Stack_.isClean())
    Album_->SetUnmodified();
  else
    Album_->SetModified();
}

// The stack runs the step's redo and may merge it into the step below, or drop it when the merge
// leaves it obsolete, before followHistory reads the clean state.
void TAlbumEditor::push(QUndoCommand* step) {
  Stack_.push(step);
  followHistory();
}

QStringList TAlbumEditor::AddPhotographs(const QStringList& paths, const QString& text) {
  std::vector<TPhotograph*> added;
  QStringList refused;
  // Refusals are FotoloomErrors, collected per path; any other exception leaves the loop through
  // the outer handler.
  try {
    for (const QString& path : paths) {
      try {
        added.push_back(&Album_->AddPhotograph(path));
      } catch (const FotoloomError& error) {
        refused << error.message();
      }
    }
  } catch (...) {
    // What was added before the failure stays, and can be undone like any addition.
    if (!added.empty()) push(new TAddStep(*Album_, std::move(added), text));
    // Rethrown only after the partial step is pushed, so the album's modified state already
    // matches what was added.
    throw;
  }
  if (!added.empty()) push(new TAddStep(*Album_, std::move(added), text));
  return refused;
}

void TAlbumEditor::RemovePhotographs(const std::vector<int>& positions) {
  // Duplicates collapse in the set, and removed comes out in album order, as TRemoveStep needs.
  std::unordered_set<int> wanted(positions.begin(), positions.end());
  std::vector<TPhotograph*> removed;
  for (int k = 0; k < Album_->Photographs.Count(); ++k)
    if (wanted.count(k) != 0) removed.push_back(&Album_->Photographs[k]);
  if (!removed.empty()) push(new TRemoveStep(*Album_, std::move(removed)));
}

std::vector<bool> TAlbumEditor::MovePhotographs(const std::vector<bool>& selected, int step) {
  const TOrder before = OrderOf(Album_->Photographs);
  const std::vector<bool> flags = Album_->Photographs.MoveSelected(selected, step);
  TOrder after = OrderOf(Album_->Photographs);
  // Equal orders mean nothing moved, so no step is recorded and the flags come back as
  // MoveSelected gave them.
  if (after == before) return flags;
  std::vector<const TPhotograph*> moved;
  for (std::size_t k = 0; k < after.size(); ++k)
    if (flags[k]) moved.push_back(after[k]);
  push(new TReorderStep(*Album_, before, std::move(after), std::move(moved), Text("Move Photos")));
  return flags;
}

void TAlbumEditor::Arrange(TAlbumOrder order) {
  const TOrder before = OrderOf(Album_->Photographs);
  QString text;
  switch (order) {
    case TAlbumOrder::Title:
      Album_->SortByTitle();
      text = Text("Sort by Title");
      break;
    case TAlbumOrder::DateTaken:
      Album_->SortByDate();
      text = Text("Sort by Date Taken");
      break;
    case TAlbumOrder::FileName:
      Album_->SortByFileName();
      text = Text("Sort by Filename");
      break;
    case TAlbumOrder::Reversed:
      Album_->ReverseOrder();
      text = Text("Reverse Photo Order");
      break;
  }
  TOrder after = OrderOf(Album_->Photographs);
  if (after != before) push(new TReorderStep(*Album_, before, std::move(after), {}, text));
}

void TAlbumEditor::Rotate(int position, TRotation amount) {
  TPhotograph& photograph = Album_->Photographs[position];
  const TRotation before = photograph.Rotation;
  photograph.Rotate(amount);
  if (photograph.Rotation != before) push(new TRotateStep(*Album_, photograph, before));
}

void TAlbumEditor::Relocate(int position, const QString& path) {
  TPhotograph& photograph = Album_->Photographs[position];
  TFilesStep::TChange change{&photograph, photograph.FileState(), {}};
  photograph.Relocate(path);
  change.After = photograph.FileState();
  // Only what the user sees counts: a change that leaves file name, missing flag, title and
  // caption alone records no step.
  if (SameFile(change.Before, change.After)) return;
  push(new TFilesStep(*Album_, {std::move(change)}, Text("Choose Another Photo")));
}

void TAlbumEditor::FindMissing(const QString& folder) {
  std::vector<TFilesStep::TChange> changes;
  // The album has already relocated these photographs; each change pairs the relocation's Before
  // with the photograph's present state.
  for (TAlbum::TRelocation& relocation : Album_->FindMissing(folder)) {
    TFilesStep::TChange change{relocation.Photograph, std::move(relocation.Before),
                               relocation.Photograph->FileState()};
    if (!SameFile(change.Before, change.After)) changes.push_back(std::move(change));
  }
  if (!changes.empty())
    push(new TFilesStep(*Album_, std::move(changes), Text("Find Missing Photos")));
}

bool TAlbumEditor::SetTitle(int position, const QString& title, int typing) {
  TPhotograph& photograph = Album_->Photographs[position];
  if (photograph.Title == title) return false;
  push(new TTextStep(*Album_, photograph, TTextStep::Title, title, typing));
  return true;
}

bool TAlbumEditor::SetCaption(int position, const QString& caption, int typing) {
  TPhotograph& photograph = Album_->Photographs[position];
  if (photograph.Caption == caption) return false;
  push(new TTextStep(*Album_, photograph, TTextStep::Caption, caption, typing));
  return true;
}

namespace {

// The photographs of concerned that album holds, in album order.
std::vector<const TPhotograph*> Held(const TAlbum& album,
                                     const std::vector<const TPhotograph*>& concerned) {
  // Photographs that a step took out of the album fall away here.
  const std::unordered_set<const TPhotograph*> wanted(concerned.begin(), concerned.end());
  std::vector<const TPhotograph*> held;
  for (const auto& photograph : album.Photographs)
    if (wanted.count(photograph.get()) != 0) held.push_back(photograph.get());
  return held;
}

}  // namespace

std::vector<const TPhotograph*> TAlbumEditor::Undo() {
  if (!Stack_.canUndo()) return {};
  // The step about to be undone is the one just below index(); every command pushed here is a
  // TStep.
  const auto concerned = static_cast<const TStep*>(Stack_.command(Stack_.index() - 1))->Concerned();
  Stack_.undo();
  followHistory();
  // Held keeps only what the album holds after the undo: undoing an addition returns none, undoing
  // a removal returns the photographs it put back.
  return Held(*Album_, concerned);
}

std::vector<const TPhotograph*> TAlbumEditor::Redo() {
  if (!Stack_.canRedo()) return {};
  const auto concerned = static_cast<const TStep*>(Stack_.command(Stack_.index()))->Concerned();
  Stack_.redo();
  followHistory();
  return Held(*Album_, concerned);
}

void TAlbumEditor::AlbumSaved() {
  Stack_.setClean();
  followHistory();
}

void TAlbumEditor::AlbumChangedElsewhere() {
  if (Album_ == nullptr) return;
  // A saved album makes the present index clean; an unsaved one leaves no clean index, so every
  // state reports modified until AlbumSaved.
  if (Album_->Saved())
    Stack_.setClean();
  else
    Stack_.resetClean();
  followHistory();
}
