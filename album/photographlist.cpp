#include "photographlist.h"

#include <algorithm>

TPhotograph& TPhotographList::Append(std::unique_ptr<TPhotograph> photograph) {
  Items.push_back(std::move(photograph));
  return *Items.back();
}

TPhotograph& TPhotographList::Insert(int index, std::unique_ptr<TPhotograph> photograph) {
  if (index < 0 || index > Count()) index = Count();
  return **Items.insert(Items.begin() + index, std::move(photograph));
}

std::unique_ptr<TPhotograph> TPhotographList::Take(int index) {
  if (index < 0 || index >= Count()) return nullptr;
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
  for (const int from : order)
    reordered.push_back(std::move(Items.at(static_cast<std::size_t>(from))));
  Items = std::move(reordered);
}
