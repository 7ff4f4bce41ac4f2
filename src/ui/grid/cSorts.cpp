/*
 * Both sorts are insertion sorts over a shrinking gap: firstGap overshoots the last index, nextGap
 * steps back down, and the closing pass at gap 1 leaves the list fully ordered.
 */
#include "ui/grid/cSorts.h"

#include <algorithm>

namespace {

// The first gap of the sequence 1, 4, 13, 40, ... that is greater than upper.
qsizetype firstGap(qsizetype upper) {
    qsizetype h = 0;
    while (h <= upper)
        h = 3 * h + 1;
    return h;
}

// Division by 3 rounded to the nearest integer: 40 -> 13, 13 -> 4, 4 -> 1, 1 -> 0.
qsizetype nextGap(qsizetype h) { return (h + 1) / 3; }

} // namespace

void cSorts::ShellSortNumbers2Dimension(Rows& items, int keyRow, bool descending) {
    // Another value would index outside the two rows, so the items stay as they are.
    if (keyRow != 0 && keyRow != 1)
        return;
    // With unequal rows only the shared length is sorted.
    const qsizetype n = std::min(items[0].size(), items[1].size());
    QList<qint32>& key = items[keyRow];
    QList<qint32>& other = items[1 - keyRow];
    // Ten items: firstGap(9) is 13, so the passes use gaps 4 and 1; below two items the gap is 0
    // and none runs.
    for (qsizetype h = nextGap(firstGap(n - 1)); h >= 1; h = nextGap(h)) {
        for (qsizetype i = h; i < n; ++i) {
            const qint32 keyAside = key[i];
            const qint32 otherAside = other[i];
            qsizetype j = i;
            while (j >= h && (descending ? key[j - h] < keyAside : key[j - h] > keyAside)) {
                key[j] = key[j - h];
                other[j] = other[j - h];
                j -= h;
            }
            key[j] = keyAside;
            other[j] = otherAside;
        }
    }
}

void cSorts::ShellSortNumbers(QList<qint32>& numbers) {
    const qsizetype n = numbers.size();
    for (qsizetype h = nextGap(firstGap(n - 1)); h >= 1; h = nextGap(h)) {
        for (qsizetype i = h; i < n; ++i) {
            const qint32 aside = numbers[i];
            qsizetype j = i;
            // Testing j >= h first keeps j - h from going negative.
            while (j >= h && numbers[j - h] > aside) {
                numbers[j] = numbers[j - h];
                j -= h;
            }
            numbers[j] = aside;
        }
    }
}
