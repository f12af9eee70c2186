/*
 * Keeps the album's photographs in order as owned heap objects, so reordering moves only pointers
 * and a TPhotograph reference from Append or Insert stays valid until that photograph is removed.
 * Index-based calls check their range and do nothing (or append, for Insert) when it is out.
 * MoveSelected and CanMoveSelected read the selection through FlagsFor, so both treat short or
 * long flag lists alike.
 */
#include "photographlist.h"

#include <algorithm>
#include <utility>

TPhotograph& TPhotographList::Append(std::unique_ptr<TPhotograph> photograph) {
  Items.push_back(std::move(photograph));
  return *Items.back();
}

TPhotograph& TPhotographList::Insert(int index, std::unique_ptr<TPhotograph> photograph) {
  // Insert(-1, p) and Insert(Count() + 1, p) both put p last.
  if (index < 0 || index > Count()) index = Count();
  return **Items.insert(Items.begin() + index, std::move(photograph));
}

std::unique_ptr<TPhotograph> TPhotographList::Take(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  // The pointer is moved out before erase, so the caller gets the photograph and erase only drops
  // the emptied slot.
  auto photograph = std::move(Items[static_cast<std::size_t>(index)]);
  Items.erase(Items.begin() + index);
  return photograph;
}

void TPhotographList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  Items.erase(Items.begin() + index);
}

void TPhotographList::Remove(const TPhotograph* photograph) {
  Remove(IndexOf(photograph));
}

void TPhotographList::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  auto item = std::move(Items[static_cast<std::size_t>(from)]);
  // Both positions count in the list before the move: on A B C, Move(0, 2) erases A and inserts it
  // at 2, giving B C A.
  Items.erase(Items.begin() + from);
  Items.insert(Items.begin() + to, std::move(item));
}

int TPhotographList::IndexOf(const TPhotograph* photograph) const {
  const auto it = std::find_if(Items.begin(), Items.end(),
                               [photograph](const auto& item) { return item.get() == photograph; });
  return it == Items.end() ? -1 : static_cast<int>(it - Items.begin());
}

void TPhotographList::Permute(const std::vector<int>& order) {
  std::vector<std::unique_ptr<TPhotograph>> reordered;
  reordered.reserve(Items.size());
  // Items.at throws std::out_of_range for an index outside the list.
  for (const int from : order)
    reordered.push_back(std::move(Items.at(static_cast<std::size_t>(from))));
  Items = std::move(reordered);
}

namespace {

// One flag per photograph of a list of count.
std::vector<bool> FlagsFor(const std::vector<bool>& selected, int count) {
  // Flags past selected's end start false; flags past count are never copied.
  std::vector<bool> flags(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < flags.size() && k < selected.size(); ++k) flags[k] = selected[k];
  return flags;
}

}  // namespace

std::vector<bool> TPhotographList::MoveSelected(const std::vector<bool>& selected, int step) {
  const int count = Count();
  std::vector<bool> flags = FlagsFor(selected, count);
  const auto at = [&](int p) { return flags[static_cast<std::size_t>(p)]; };
  const auto swap = [&](int a, int b) {
    std::swap(Items[static_cast<std::size_t>(a)], Items[static_cast<std::size_t>(b)]);
    std::vector<bool>::swap(flags[static_cast<std::size_t>(a)], flags[static_cast<std::size_t>(b)]);
  };
  // Up visits 1..n-1 ascending, down n-2..0 descending, so a selected run moves as a whole and
  // a run at the end it moves toward stays in place.
  if (step < 0) {
    // Flags 0 1 1 0 going up: p=1 swaps to 1 0 1 0, p=2 swaps to 1 1 0 0, so the run moves one
    // place together.
    for (int p = 1; p < count; ++p)
      if (at(p) && !at(p - 1)) swap(p, p - 1);
  } else {
    for (int p = count - 2; p >= 0; --p)
      if (at(p) && !at(p + 1)) swap(p, p + 1);
  }
  return flags;
}

bool TPhotographList::CanMoveSelected(const std::vector<bool>& selected, int step) const {
  const int count = Count();
  const std::vector<bool> flags = FlagsFor(selected, count);
  const auto at = [&](int p) { return flags[static_cast<std::size_t>(p)]; };
  // Any step of 0 or more counts as down, as in MoveSelected.
  const int toward = step < 0 ? -1 : +1;
  for (int p = 0; p < count; ++p) {
    const int next = p + toward;
    if (at(p) && next >= 0 && next < count && !at(next)) return true;
  }
  return false;
}
