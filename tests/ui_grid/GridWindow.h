#pragma once
// A test window holding one list grid VSFlexGrid1, shown offscreen at a fixed size,
// with mouse helpers that press, drag and release as a user would.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

class GridWindow : public QWidget {
public:
    explicit GridWindow(int width = 620, int height = 320) {
        setObjectName(QStringLiteral("fTestList"));
        grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        resize(width, height);
    }
    void showAndWait() {
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        QApplication::processEvents();
    }
    // A free grid of rows x cols (fixed row and column included) with texts "r,c",
    // every data column 100 pixels wide and keyed "k<c>", captioned "C<c>".
    void fill(int rows, int cols) {
        grid->setRows(rows);
        grid->setCols(cols);
        for (int c = 1; c < cols; ++c) {
            grid->setColKey(c, QStringLiteral("k%1").arg(c));
            grid->setTextMatrix(0, c, QStringLiteral("C%1").arg(c));
            grid->setColWidth(c, 100 * TwipsPerPixel);
            for (int r = 1; r < rows; ++r)
                grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        }
    }

    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(w, &e);
    }
    // Press, move in steps, release: a drag with the left button.
    static void drag(QWidget* w, QPoint from, QPoint to) {
        mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (to - from) * i / steps;
            mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        }
        mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    static void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(w, QEvent::MouseButtonPress, at, button, button);
        mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        QApplication::processEvents();
    }

    QWidget* header() const { return grid->horizontalHeader()->viewport(); }
    QWidget* rowHeader() const { return grid->verticalHeader()->viewport(); }
    QWidget* cells() const { return grid->viewport(); }
    // The middle of a column's header / of a cell, in their widgets' coordinates.
    QPoint headerCenter(int col) const {
        QHeaderView* h = grid->horizontalHeader();
        return {h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2};
    }
    // The right edge of a column's header.
    QPoint headerEdge(int col) const {
        QHeaderView* h = grid->horizontalHeader();
        return {h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) - 1, h->height() / 2};
    }
    QPoint cellCenter(int row, int col) const {
        const QRect r = grid->visualRect(grid->gridModel()->index(row - 1, col - 1));
        return r.center();
    }

    FlexGrid* grid;
};
