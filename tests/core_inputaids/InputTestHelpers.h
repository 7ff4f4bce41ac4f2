#pragma once
// Helpers for driving input controls offscreen: typing arbitrary text (also
// non-Latin) as key events, committing through a synthetic input method, pasting.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace InputTest {

inline void typeKeys(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

inline void preedit(QWidget* w, const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(w, &e);
}

inline void commit(QWidget* w, const QString& text) {
    QInputMethodEvent e(QString(), {});
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

inline void paste(QWidget* w, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Clicks the menu's item whose label (before its key text) is the given one; false when
// there is none (the menu is then closed).
inline bool chooseMenuItem(QMenu* menu, const QString& label) {
    for (QAction* a : menu->actions()) {
        if (a->text().section(u'\t', 0, 0) != label)
            continue;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        QApplication::processEvents();
        return true;
    }
    menu->close();
    return false;
}

// Pastes through the box's own context menu: opens it as a right click does and
// clicks its paste item with the mouse. False when the menu shows no paste item.
inline bool menuPaste(QWidget* w, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    w->setFocus();
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    return chooseMenuItem(menu, QLineEdit::tr("&Paste"));
}

// Opens the box's context menu as the user does: a right click through its window (the
// press the window system hands on), or the menu key (the keyboard menu event the window
// system makes of it). The menu that opened, or null.
inline QMenu* openContextMenu(QWidget* box, bool byKey = false, QPoint at = QPoint(4, 4)) {
    if (byKey) {
        const QPoint caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, caret, box->mapToGlobal(caret));
        QApplication::sendEvent(box, &key);
    } else {
        QTest::mouseClick(box->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, box->mapTo(box->window(), at));
    }
    QApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline void showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
}

} // namespace InputTest
