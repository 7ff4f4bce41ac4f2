#pragma once
// The hourglass over one window for the length of a scope: the window's own pointer, so
// a window it opens meanwhile keeps its pointer while the hourglass stays over this one.
// The window's own pointer comes back at the end.
#include <QCursor>
#include <QPointer>
#include <QWidget>

class WindowWaitPointer {
public:
    explicit WindowWaitPointer(QWidget* window)
        : m_window(window), m_hadCursor(window->testAttribute(Qt::WA_SetCursor)), m_cursor(window->cursor()) {
        window->setCursor(Qt::WaitCursor);
    }
    ~WindowWaitPointer() {
        if (m_window.isNull())
            return;
        if (m_hadCursor)
            m_window->setCursor(m_cursor);
        else
            m_window->unsetCursor();
    }
    WindowWaitPointer(const WindowWaitPointer&) = delete;
    WindowWaitPointer& operator=(const WindowWaitPointer&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_hadCursor;
    QCursor m_cursor;
};
