#pragma once
// A press and release of one mouse button on an item of a view, at the centre of the
// item as it is shown (scrolled into view first), as the user gives them. A tree node's
// branch is unfolded first (as with the expanders, which choose nothing).

#include <QAbstractItemView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

inline void pressItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) {
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
}

inline void pressItem(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    pressItem(list, list->model()->index(row, 0), button);
}

inline void pressItem(QTreeWidget* tree, QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
        up->setExpanded(true);
    struct View : QTreeWidget {
        using QTreeWidget::indexFromItem;
    };
    pressItem(tree, (tree->*(&View::indexFromItem))(node, 0), button);
}
