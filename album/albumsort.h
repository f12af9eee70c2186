#pragma once

#include <functional>
#include <vector>

#include <QByteArray>

// The album's in-place quicksort over a list of positions. It is not stable, and the order in
// which it leaves equal items is part of its contract: the pivot is the item at (L+R)/2 of each
// range, compared by value, with Hoare partitioning.
void QuickSortPositions(std::vector<int>& positions, const std::function<int(int, int)>& compare);

// Compares two 8-bit texts by byte value with the letters a to z counted as A to Z; a text that
// is a prefix of the other comes first. Negative, zero or positive.
int CompareTextsIgnoringAsciiCase(const QByteArray& a, const QByteArray& b);
