#pragma once
// Shell sorts of whole numbers in place (gaps 1, 4, 13, 40, ...; not stable).
// The two-row form sorts items whose row 0 carries a position or key number and
// row 1 the value to sort by; an item's two rows always move together.

#include <QList>
#include <array>

class cSorts {
public:
    using Rows = std::array<QList<qint32>, 2>;

    // Sorts the items (index 0 .. n - 1 of both rows) by their value in keyRow.
    static void ShellSortNumbers2Dimension(Rows& items, int keyRow = 1, bool descending = false);
    static void ShellSortNumbers(QList<qint32>& numbers);
};
