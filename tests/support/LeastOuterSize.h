#pragma once
// A window made smaller than it may be: the outer size (frame and title bar included)
// it springs back to, once shown.

#include <QApplication>
#include <QTest>
#include <QWidget>

inline QSize outerSizeAfterShrinking(QWidget* window) {
    if (!window->isVisible())
        window->show();
    QTest::qWaitForWindowExposed(window);
    window->resize(100, 80);
    QApplication::processEvents();
    return window->frameGeometry().size();
}
