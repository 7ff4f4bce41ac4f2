#pragma once
// A drag of a grid row's lower border in the row captions (the fixed first column) as the
// user resizes a row: a left press on the border, moves down by `by` pixels in four steps
// with the button held, and the release; then the events it caused run. Returns false when
// the grid shows no row captions to drag.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QtTest/qtestspontaneevent.h>

#include "ui/grid/FlexGrid.h"

inline bool dragRowBorder(FlexGrid& grid, int row, int by) {
    QHeaderView* captions = grid.verticalHeader();
    const int section = captions->logicalIndex(row - 1);
    if (!captions->isVisible() || captions->width() <= 0 || section < 0)
        return false;
    QWidget* strip = captions->viewport();
    const QPoint from(captions->width() / 2, captions->sectionViewportPosition(section) + captions->sectionSize(section) - 1);
    const auto send = [strip](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button, held, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(strip, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, from + QPoint(0, by * i / 4), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(0, by), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    return true;
}
