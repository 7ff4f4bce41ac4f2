#pragma once
// Keeps a window above the other windows for the life of the object, the way a window
// stays in front while the program works through files dropped on it. The flag goes to
// the window's platform window (QWindow::setFlag), which changes the window system's
// state of the window in place: the window is not re-created, hidden or moved, as
// QWidget::setWindowFlags would do to a shown window. A window that is on top already
// is left as it is, and so is one that has no platform window yet (never shown).

#include <QPointer>
#include <QWidget>
#include <QWindow>

class OnTopWindow {
public:
    explicit OnTopWindow(QWidget* widget) {
        QWidget* top = widget ? widget->window() : nullptr;
        QWindow* handle = top ? top->windowHandle() : nullptr;
        if (handle == nullptr || handle->flags().testFlag(Qt::WindowStaysOnTopHint))
            return;
        m_handle = handle;
        handle->setFlag(Qt::WindowStaysOnTopHint, true);
    }
    ~OnTopWindow() {
        if (m_handle)
            m_handle->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    OnTopWindow(const OnTopWindow&) = delete;
    OnTopWindow& operator=(const OnTopWindow&) = delete;

private:
    QPointer<QWindow> m_handle;
};
