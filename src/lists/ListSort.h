#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Sorts the entries first to last of a list in place, as both reference lists sort: a quicksort whose two
// positions move towards each other from the ends of the range, with the middle entry as the pivot. Entries
// with equal keys take no particular order. The position scans never leave the range, and the larger part
// is sorted by the loop instead of by recursion, so the depth stays small. Nothing happens when first is not
// below last.
template <typename T, typename Less>
void ListSort(std::vector<T>& list, int first, int last, Less less)
{
    while (first < last) {
        const T pivot = list[std::size_t((first + last) / 2)];
        int i = first, j = last;
        while (i <= j) {
            while (i < last && less(list[std::size_t(i)], pivot))
                ++i;
            while (j > first && less(pivot, list[std::size_t(j)]))
                --j;
            if (i <= j) {
                std::swap(list[std::size_t(i)], list[std::size_t(j)]);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            if (first < j)
                ListSort(list, first, j, less);
            first = i;
        } else {
            if (i < last)
                ListSort(list, i, last, less);
            last = j;
        }
    }
}
