#pragma once
// Keeps a window disabled for the life of the object, the way a window is disabled
// while the program changes many of its controls at once: no input reaches it
// meanwhile. The control that had the keyboard focus keeps it, as after every disabled
// stretch of a window (FocusReturn, one of the program's control rules): it has the focus
// again when the window is enabled, and hears nothing of the round trip.

#include <QPointer>
#include <QWidget>

class DisabledWindow {
public:
    explicit DisabledWindow(QWidget* window);
    ~DisabledWindow();
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled = true;
};
