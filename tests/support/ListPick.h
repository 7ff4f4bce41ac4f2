#pragma once
// Picks an entry of a drop-down list as the user does with the keys: Alt+Down opens the
// list (in every key mode of the box), the arrows walk to the entry and Enter takes it,
// so the box raises what a user's choice raises.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

inline void pickListEntry(QComboBox* box, int row) {
    ASSERT_NE(box, nullptr);
    ASSERT_LT(row, box->count());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* entries = box->view();
    ASSERT_TRUE(entries->isVisible());
    while (entries->currentIndex().row() < row)
        QTest::keyClick(entries, Qt::Key_Down);
    while (entries->currentIndex().row() > row)
        QTest::keyClick(entries, Qt::Key_Up);
    QTest::keyClick(entries, Qt::Key_Return);
    QApplication::processEvents();
}
