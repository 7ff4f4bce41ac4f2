#pragma once
// The hourglass pointer for the length of a scope.
#include <QApplication>

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { release(); }
    // The normal pointer again before the scope ends (before a message box).
    void release() {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool m_on = true;
};
