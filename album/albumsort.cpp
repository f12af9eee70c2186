/*
 * Sorts a vector of positions in place with a Hoare-partition quicksort that a caller's three-way
 * comparison drives, and compares byte texts with ASCII letters folded to upper case.
 */
#include "albumsort.h"

#include <utility>

namespace {

void QuickSort(std::vector<int>& items, int left, int right,
               const std::function<int(int, int)>& compare) {
  int i;
  do {
    i = left;
    int j = right;
    // The pivot is copied by value, so later swaps cannot move it; for left 0 and right 4 it is
    // the item at index 2.
    const int pivot = items[static_cast<std::size_t>((left + right) / 2)];
    do {
      while (compare(items[static_cast<std::size_t>(i)], pivot) < 0) ++i;
      while (compare(items[static_cast<std::size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Only the left part recurses; the outer loop handles the right part by moving left up to i.
    if (left < j) QuickSort(items, left, j, compare);
    left = i;
  } while (i < right);
}

unsigned char UpperAscii(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Only a to z are folded; bytes from 128 up compare by their unsigned value.
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

void QuickSortPositions(std::vector<int>& positions, const std::function<int(int, int)>& compare) {
  if (positions.size() > 1)
    QuickSort(positions, 0, static_cast<int>(positions.size()) - 1, compare);
}

int CompareTextsIgnoringAsciiCase(const QByteArray& a, const QByteArray& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype k = 0; k < n; ++k) {
    const int d = static_cast<int>(UpperAscii(a[k])) - static_cast<int>(UpperAscii(b[k]));
    if (d != 0) return d;
  }
  // When all shared bytes match, the shorter text sorts first: "ab" against "abc" gives -1.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
