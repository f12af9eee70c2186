#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QUndoStack>

#include "album/photograph.h"

class TAlbum;

// The orders the album can be put in by one command.
enum class TAlbumOrder { Title, DateTaken, FileName, Reversed };

// Every change the main window makes to the album's photographs (which there are, their order,
// rotation, files, titles and captions) goes through here, so that each becomes one step of an
// undo history and the album's modified state follows it. The album's own Saved flag stays the
// one record of unsaved changes: after every change, undo and redo it is true exactly when the
// album stands where it was last saved or loaded (the history's clean state) and false
// otherwise. Changes made to the album elsewhere (the generation wizard's settings) are not in
// the history; AlbumChangedElsewhere tells the editor of them.
//
// Positions are those of the album's photographs list. Each operation that changes nothing
// records no step and leaves the modified state alone. Steps refer to photographs themselves,
// not to positions, so a step undone after later steps were undone finds its photographs again;
// photographs a step takes out of the album are kept by the step until it is undone or dropped.
class TAlbumEditor {
 public:
  TAlbumEditor();
  // The album may already be gone.
  ~TAlbumEditor();
  TAlbumEditor(const TAlbumEditor&) = delete;
  TAlbumEditor& operator=(const TAlbumEditor&) = delete;

  // Forgets the history and edits album from now on (not owned; it must outlive its use here or
  // the next Reset). The album's present state becomes the saved one: call this after New and
  // Open, before any change.
  void Reset(TAlbum& album);

  // The history, for the window's Undo and Redo items and their texts. Undo and Redo go through
  // the editor's own Undo and Redo.
  const QUndoStack& History() const { return Stack_; }

  // --- Changes. Each is one step, named for the Edit menu ("Undo " + the step's text).

  // Adds a photograph for every path as TAlbum::AddPhotograph does, in order; a path it refuses
  // does not keep the others out. One step named text for all that were added. Returns the
  // refusals' messages.
  QStringList AddPhotographs(const QStringList& paths, const QString& text);

  // Removes the photographs at the given positions (out of range ones are ignored).
  void RemovePhotographs(const std::vector<int>& positions);

  // Moves the selected photographs one place up (step -1) or down (step +1) as
  // TPhotographList::MoveSelected does. selected holds one flag per photograph, position by
  // position (missing flags count as not selected). Returns the flags after the move, which
  // travel with their photographs.
  std::vector<bool> MovePhotographs(const std::vector<bool>& selected, int step);

  // Sorts (TAlbum::SortByTitle, SortByDate, SortByFileName) or reverses the album.
  void Arrange(TAlbumOrder order);

  // Adds a turn to the photograph at position (TPhotograph::Rotate).
  void Rotate(int position, TRotation amount);

  // Gives the photograph at position the file at path (TPhotograph::Relocate); fails as that
  // does, changing nothing.
  void Relocate(int position, const QString& path);

  // Find Missing Photos: every missing photograph gets the file of its name in folder, found
  // there or not (TAlbum::FindMissing). One step for the photographs a user sees change.
  void FindMissing(const QString& folder);

  // Sets the title or the caption of the photograph at position. Consecutive edits of the same
  // box of the same photograph with the same typing number make one step, so that what is typed
  // in one go is undone at once; the caller starts a new number when the user leaves the box.
  // Returns whether the text changed.
  bool SetTitle(int position, const QString& title, int typing);
  bool SetCaption(int position, const QString& caption, int typing);

  // --- Undo and redo. Each returns the photographs of the step undone or redone that the album
  // holds afterwards (those it added, moved, turned or edited, or put back), in album order;
  // empty when there was nothing to undo or redo.
  std::vector<const TPhotograph*> Undo();
  std::vector<const TPhotograph*> Redo();

  // --- The saved state.

  // The album was written to its file just now: this is the state undoing and redoing come
  // back to as unmodified.
  void AlbumSaved();

  // The album was changed, or saved, outside the history: when it is saved now, this is the
  // saved state; otherwise no state of the history is the saved one any more.
  void AlbumChangedElsewhere();

 private:
  void push(QUndoCommand* step);
  // Makes the album's Saved flag follow the history; called by every member that moves it.
  void followHistory();

  TAlbum* Album_ = nullptr;
  QUndoStack Stack_;
};
