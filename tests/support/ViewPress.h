#pragma once
// A press and release of one mouse button on an item of a view, at the centre of the
// item as it is shown (scrolled into view first), as the user gives them. A tree node's
// branch is unfolded first (as with the expanders, which choose nothing).

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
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

// The same on a cell of a list grid, in its own numbering (data rows and columns from 1).
inline void pressCell(QAbstractItemView* grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    pressItem(grid, grid->model()->index(row - 1, col - 1), button);
}

// Makes each tab or stacked page that holds the widget its container's current page, so
// that the widget is shown and laid out for a press.
inline void showPagesOf(QWidget* widget) {
    for (QWidget *child = widget, *up = widget->parentWidget(); up != nullptr; child = up, up = up->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(up);
        if (stack == nullptr)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
    QApplication::processEvents();
}
