#pragma once
// A tool of a drop-down or sub-menu picked as the user picks it: its menu pops up at the
// window's corner and the entry is clicked.

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace TestMenus {

inline void pick(QWidget* window, QAction* tool) {
    ASSERT_NE(tool, nullptr);
    QMenu* menu = nullptr;
    for (QObject* o : tool->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            menu = m;
    ASSERT_NE(menu, nullptr) << tool->objectName().toStdString();
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
}

} // namespace TestMenus
