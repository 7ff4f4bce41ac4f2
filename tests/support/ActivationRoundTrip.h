#pragma once
// The activation taken from a window of the program and given back: by another window of
// the program (each activation waited for), or by another program (the window system's
// word, where the offscreen platform has no other program).
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace ActivationRoundTrip {

// Another window of the program is the active one for a moment, then window again.
inline void throughAnotherWindow(QWidget* window) {
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Another program takes the activation from window and gives it back.
inline void throughAnotherProgram(QWidget* window) {
    for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent event(type);
        QApplication::sendEvent(window, &event);
    }
}

} // namespace ActivationRoundTrip
