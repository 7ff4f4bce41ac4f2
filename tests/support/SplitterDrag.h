#pragma once
// A drag of a splitter's bar as the user gives it: a left press on bar `index`, moves of
// the pointer by `by` pixels across the splitter in four steps with the button held, and
// the release; then the events it caused run.

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QtTest/qtestspontaneevent.h>

inline void dragSplitterBar(QSplitter* splitter, int index, int by) {
    QSplitterHandle* bar = splitter->handle(index);
    const QPoint from = bar->rect().center();
    const QPoint step = splitter->orientation() == Qt::Horizontal ? QPoint(by, 0) : QPoint(0, by);
    const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, held, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, from + step * i / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + step, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}
