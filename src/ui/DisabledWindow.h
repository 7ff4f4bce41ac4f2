#pragma once
// Keeps a window disabled for the life of the object, the way a window is disabled
// while the program changes many of its controls at once: no input reaches it
// meanwhile. The control that had the keyboard focus keeps it: Qt takes the focus off
// a control whose window is disabled, so the focus is given back when the window is
// enabled again, and the control hears nothing of the round trip (no focus-out or
// focus-in event reaches it or its event filters). When the control can no longer take
// the focus (disabled or hidden meanwhile), the focus moves on to the next control of
// the window that takes it (by Tab, else by a click), which hears of it as usual.

#include <QObject>
#include <QPointer>
#include <QWidget>

class DisabledWindow : public QObject {
public:
    explicit DisabledWindow(QWidget* window);
    ~DisabledWindow() override;
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next control in the focus chain after from that takes the focus this way.
    QWidget* nextTaking(QWidget* from, Qt::FocusPolicy policy) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_wasEnabled = true;
    bool m_swallowFocus = true;
};
