#pragma once
// Small steps on the entries of a list widget that several windows share.

#include <QList>
#include <QListWidget>
#include <algorithm>

namespace ListWidgetItems {

// Deletes the given entries of list, the last row first so that the rows still to go
// keep their numbers.
inline void deleteItems(QListWidget& list, const QList<QListWidgetItem*>& items) {
    QList<int> rows;
    for (QListWidgetItem* it : items)
        rows << list.row(it);
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        delete list.takeItem(*it);
}

} // namespace ListWidgetItems
