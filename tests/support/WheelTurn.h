#pragma once
// A turn of the mouse wheel as the window system delivers it: to the shown window, at the
// point over the widget, so that the application finds the widget under the pointer, gives
// the focus by the focus policies and passes an ignored turn on to the parents.

#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace WheelTurn {

// notches < 0 turns towards the user (down a list); at is in the widget (its centre if unset);
// modifiers are the keys held during the turn.
inline void over(QWidget* widget, int notches = -1, QPoint at = QPoint(-1, -1),
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* top = widget->window();
    const QPoint inTop = widget->mapTo(top, at);
    QWheelEvent wheel(inTop, top->mapToGlobal(inTop), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    static_cast<QObject*>(top->windowHandle())->event(&wheel);
    QApplication::processEvents();
}

} // namespace WheelTurn
