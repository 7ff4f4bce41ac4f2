#pragma once
// The hourglass pointer for the length of a scope. A box asked for meanwhile shows the
// normal pointer and the hourglass comes back after it (MsgBox::NormalPointer).
#include <QApplication>

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { release(); }
    // The normal pointer again before the scope ends (the rest of the run without it).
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
