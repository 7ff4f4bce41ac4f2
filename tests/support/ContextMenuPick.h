#pragma once
// A right click's menu as the user meets it: the window system's context-menu event at a
// point of a widget, the menu that pops up read while it is open, and one of its entries
// clicked (or the menu closed with Esc).

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace TestMenus {

// The texts of the entries of the menu a right click at `at` of `target` opens (separators
// as ""), in their order; `pick` is then clicked, or the menu closed when it names none.
// Empty when no menu opened.
inline QStringList rightClickMenu(QWidget* target, QPoint at, const QString& pick = QString()) {
    QStringList entries;
    QObject looking;
    std::function<void(int)> look = [&](int left) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (left > 0)
                QTimer::singleShot(10, &looking, [&look, left] { look(left - 1); });
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            entries << (a->isSeparator() ? QString() : a->text());
            if (!pick.isEmpty() && a->text() == pick)
                chosen = a;
        }
        if (chosen != nullptr)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    };
    QTimer::singleShot(0, &looking, [&look] { look(200); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return entries;
}

// The menu a right press of the mouse at `at` of `under` opens, the press delivered as the
// window system delivers it (Qt then sends the menu event to the widget under the pointer:
// a multi-line box's viewport, a grid's cell editor); left open for the caller to read and
// close. Null when no menu opened.
inline QMenu* rightPressMenu(QWidget* under, QPoint at) {
    QWidget* top = under->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, under->mapTo(top, at));
    QMenu* menu = nullptr;
    QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    return menu;
}

// Pastes into a one-line box through the Paste entry of the menu a right press opens on it
// (the program's "貼り付け(&P)", or Qt's own).
inline void pasteFromMenu(QWidget* box) {
    QMenu* menu = rightPressMenu(box, box->rect().center());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (const QString t = a->text().section(u'\t', 0, 0);
            t.startsWith(QStringLiteral("貼り付け")) || t == QCoreApplication::translate("QLineEdit", "&Paste"))
            paste = a;
    ASSERT_NE(paste, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
}

} // namespace TestMenus
