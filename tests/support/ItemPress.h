#pragma once
// Presses on a node of a tree as a user does: its branch unfolded with the expanders
// (which chooses nothing), the node scrolled into view, then a click of the button (a
// press and a release) on the middle of its row.

#include <QTest>
#include <QTreeWidget>

inline void pressNode(QTreeWidget* tree, QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mousePress(tree->viewport(), button, {}, at);
    QTest::mouseRelease(tree->viewport(), button, {}, at);
}
