#pragma once
// A list's column menu that carries the popAlign names: it opens on the right press on a
// header cell, a data row and the fixed column's corner (Tag the column pressed, the
// current row kept), names its entries popAlign_*, and its 固定列にする on the fixed
// column frees every column.

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/grid/FlexGrid.h"

namespace TestMenus {

inline void expectThePopAlignMenuOnEveryPress(FlexGrid* g, QMenu* menu) {
    const int number = g->ColIndex(QStringLiteral("物件番号"));
    ASSERT_GE(number, 1);
    g->setRow(1);
    QHeaderView* header = g->horizontalHeader();
    const struct {
        const char* where;
        QWidget* target;
        QPoint at;
        int column;
    } presses[] = {
        {"header", header->viewport(), QPoint(header->sectionViewportPosition(number - 1) + 5, 4), number},
        {"data row 2", g->viewport(), g->visualRect(g->gridModel()->index(1, number - 1)).center(), number},
        {"corner of the fixed column", g->findChild<QAbstractButton*>(), QPoint(2, 2), 0},
    };
    for (const auto& p : presses) {
        ASSERT_NE(p.target, nullptr) << p.where;
        menu->setProperty("Tag", QString());
        QTest::mousePress(p.target, Qt::RightButton, {}, p.at);
        EXPECT_TRUE(menu->isVisible()) << p.where;
        EXPECT_EQ(menu->property("Tag").toString(), QString::number(p.column)) << p.where;
        menu->close();
        QTest::mouseRelease(p.target, Qt::RightButton, {}, p.at);
        EXPECT_EQ(g->Row(), 1) << p.where;
    }
    for (const char* name : {"popAlign_Left", "popAlign_Center", "popAlign_Right", "popAlign_General", "popAlign_Frozen",
                             "popAlign_AutoSize", "popAlign_AllAutoSize", "popAlign_CursorPos"})
        EXPECT_NE(menu->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    g->setFrozenCols(2);
    menu->findChild<QAction*>(QStringLiteral("popAlign_Frozen"))->trigger();
    EXPECT_EQ(g->FrozenCols(), 0);
}

} // namespace TestMenus
