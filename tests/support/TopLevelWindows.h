#pragma once
// The open top-level windows of one class, collected before a test deletes them:
// deleting a window also deletes top-level children of its own (a combo's open list),
// which a walk over the live list would then meet.

#include <QApplication>
#include <QCloseEvent>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>
#include <QWindow>

namespace TestWindows {

template <class T>
QList<QPointer<T>> topLevel() {
    QList<QPointer<T>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            out << t;
    return out;
}

// Deletes every open window without an owner. A top-level widget with a parent (a combo's
// list, an owned dialog) goes with its owner: deleting it first, in whatever order the
// application lists its windows, leaves the owner pointing at freed memory.
inline void deleteOwnerless() {
    for (const auto& w : topLevel<QWidget>())
        if (w && !w->parentWidget() && w->objectName() != QLatin1String("qt_scrollarea_viewport"))
            delete w.data();
}

// The title bar's close box: the window system's close event to the shown window, as a
// user's press on it sends (a close() from code is no user's close).
inline void pressCloseBox(QWidget* w) {
    QCloseEvent box;
    QSpontaneKeyEvent::setSpontaneous(&box);
    static_cast<QObject*>(w->windowHandle())->event(&box);
}

} // namespace TestWindows
