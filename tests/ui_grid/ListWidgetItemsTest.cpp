#include <QListWidget>
#include <gtest/gtest.h>

#include "ui/ListWidgetItems.h"

namespace {

QStringList texts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// Entries given in any order, apart or side by side, go and the others keep their order.
TEST(ListWidgetItems, DeletesTheGivenEntriesOnly) {
    const struct {
        QList<int> rows;
        QStringList left;
    } cases[] = {
        {{}, {"a", "b", "c", "d", "e"}},
        {{0}, {"b", "c", "d", "e"}},
        {{4, 1}, {"a", "c", "d"}},
        {{1, 2, 3}, {"a", "e"}},
        {{0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        QListWidget list;
        list.addItems({"a", "b", "c", "d", "e"});
        QList<QListWidgetItem*> items;
        for (int r : c.rows)
            items << list.item(r);
        ListWidgetItems::deleteItems(list, items);
        EXPECT_EQ(texts(list), c.left) << c.rows.size();
    }
}

} // namespace
