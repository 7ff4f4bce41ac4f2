#pragma once
// The column-count button of a check list, pressed with the mouse on its shown, active
// window: the dialog "折り返す列数の変更" is answered by a click on OK and then on
// キャンセル, and after either answer the window is enabled and active again with the
// list's grid holding the keyboard focus.

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

inline void expectTheListFocusedAfterTheColumnCount(QWidget* window, QAbstractButton* button, QWidget* grid) {
    ASSERT_NE(button, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(button->isVisible());
    for (const char* answer : {"cmdOk", "cmdCancel"}) {
        SCOPED_TRACE(answer);
        bool asked = false;
        QTimer::singleShot(50, [answer, &asked] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                asked = d->windowTitle() == QStringLiteral("折り返す列数の変更");
                QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(answer)), Qt::LeftButton);
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}
