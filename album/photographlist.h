#pragma once

#include <memory>
#include <vector>

#include "album/photograph.h"

// The album's ordered, owning list of photographs.
class TPhotographList {
 public:
  int Count() const { return static_cast<int>(Items.size()); }
  bool IsEmpty() const { return Items.empty(); }

  TPhotograph& operator[](int i) { return *Items.at(static_cast<std::size_t>(i)); }
  const TPhotograph& operator[](int i) const { return *Items.at(static_cast<std::size_t>(i)); }

  // Appends at the end and returns the photograph, now owned by the list.
  TPhotograph& Append(std::unique_ptr<TPhotograph> photograph);
  // Inserts at index (0 to Count(); anything else appends) and returns the photograph, now owned
  // by the list.
  TPhotograph& Insert(int index, std::unique_ptr<TPhotograph> photograph);
  // Removes and destroys the photograph at index (out of range: nothing happens).
  void Remove(int index);
  // Removes the photograph at index and hands it to the caller, who may put it back with Insert;
  // out of range gives null and changes nothing.
  std::unique_ptr<TPhotograph> Take(int index);
  // Removes and destroys the given photograph (not in the list: nothing happens).
  void Remove(const TPhotograph* photograph);
  // Takes the photograph at from out and inserts it at to, the others shifting.
  void Move(int from, int to);
  // Reorders the list so that position k holds the photograph that was at order[k]; order must
  // be a permutation of 0..Count()-1.
  void Permute(const std::vector<int>& order);
  // Moves every selected photograph one place up (step below 0) or down (any other step), unless
  // the one it would pass is selected too and cannot move itself: a selected run at the end it
  // moves toward stays, a run elsewhere moves as a whole. selected holds one flag per position;
  // missing flags count as not selected and flags past the last photograph are ignored. Returns
  // the flags after the move, one per photograph, which travel with their photographs.
  std::vector<bool> MoveSelected(const std::vector<bool>& selected, int step);
  // Whether MoveSelected(selected, step) would move any photograph: a selected one has one that
  // is not selected on the side it moves toward. Flags are read as MoveSelected reads them.
  bool CanMoveSelected(const std::vector<bool>& selected, int step) const;
  void Clear() { Items.clear(); }
  // Position of the photograph, or -1.
  int IndexOf(const TPhotograph* photograph) const;

  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

 private:
  std::vector<std::unique_ptr<TPhotograph>> Items;
};
